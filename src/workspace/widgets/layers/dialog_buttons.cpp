/*
 * Lays out the confirm and cancel buttons of dialogs and turns their clicks into a dialog's
 * answer. The delete, name and restore rows each pick a button, an enabled state and a write rule,
 * then share one helper that draws the row and writes the caller's answer. Cancel only raises its
 * flag here, so clearing it is left to the owner of the answer.
 */
#include "workspace/widgets/layers/dialog_buttons.h"

#include <array>

#include "base/text.h"
#include "model/language.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// Whether the confirming button's click replaces the flag or only sets it.
enum class ConfirmWrite { Assign, SetOnClick };

void confirmation_row(Ui& ui, const Button& confirm, bool confirm_enabled, ConfirmWrite write, DialogAnswer& answer) {
  const ConfirmRowClicks clicks = confirm_cancel_row(ui, confirm, confirm_enabled);
  if (write == ConfirmWrite::Assign)
    answer.confirmed = clicks.confirm.clicked;
  else if (clicks.confirm.clicked)
    answer.confirmed = true;
  if (clicks.cancel) answer.cancelled = true;
}

}  // namespace

ConfirmRowClicks confirm_cancel_row(Ui& ui, const Button& confirm, bool confirm_enabled) {
  const Button cancel = plain_button(bilingual("Отмена", "Cancel"));
  // Same order as the row.next() calls below: the confirming button comes first and so takes the
  // rightmost place.
  const std::array<float, 2> widths{button_size(ui, confirm).x, button_size(ui, cancel).x};
  RightToLeftGroup row(ui, widths, ui.style().spacing.item_spacing.x);
  ConfirmRowClicks clicks;
  row.next();
  gated_scope(ui, confirm_enabled, [&](Ui& scope) { clicks.confirm = add_button(scope, confirm); });
  // Masked again here, so a disabled button reports no click whatever its own response says.
  clicks.confirm.clicked = clicks.confirm.clicked && confirm_enabled;
  row.next();
  clicks.cancel = add_button(ui, cancel).clicked;
  return clicks;
}

void delete_confirmation_buttons(Ui& ui, DialogAnswer& answer) {
  confirmation_row(ui, danger_button(bilingual("Удалить", "Delete")), true, ConfirmWrite::Assign, answer);
}

void name_dialog_buttons(Ui& ui, std::string_view name, DialogAnswer& answer) {
  // A name of spaces alone trims to nothing and leaves Save disabled.
  const bool named = trimmed_non_empty(name).has_value();
  confirmation_row(ui, primary_button(bilingual("Сохранить", "Save")), named, ConfirmWrite::SetOnClick, answer);
}

void restore_confirmation_buttons(Ui& ui, DialogAnswer& answer) {
  confirmation_row(ui, primary_button(bilingual("Восстановить", "Restore")), true, ConfirmWrite::Assign, answer);
}

}  // namespace planner::workspace

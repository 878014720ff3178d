/*
 * Draws the confirm and cancel pair of the dialogs and writes the clicks into the caller's
 * DialogAnswer. The public functions differ in the confirm button, when it is enabled, and how its
 * click is written.
 */
#include "workspace/widgets/dialog_buttons.h"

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
  bool clicked = false;
  gated_scope(ui, confirm_enabled, [&](Ui& scope) { clicked = add_button(scope, confirm).clicked && confirm_enabled; });
  // Assign also clears an earlier confirmation in a frame without a click; SetOnClick leaves one
  // that the caller has already set.
  if (write == ConfirmWrite::Assign)
    answer.confirmed = clicked;
  else if (clicked)
    answer.confirmed = true;
  same_line(ui);
  // Cancelling only ever sets its flag, so the caller must start with it cleared.
  if (add_button(ui, plain_button(bilingual("Отмена", "Cancel"))).clicked) answer.cancelled = true;
}

}  // namespace

void delete_confirmation_buttons(Ui& ui, DialogAnswer& answer) {
  confirmation_row(ui, danger_button(bilingual("Удалить", "Delete")), true, ConfirmWrite::Assign, answer);
}

void name_dialog_buttons(Ui& ui, std::string_view name, DialogAnswer& answer) {
  // A name that is empty after trimming disables Save, while Cancel stays usable.
  const bool named = trimmed_non_empty(name).has_value();
  confirmation_row(ui, primary_button(bilingual("Сохранить", "Save")), named, ConfirmWrite::SetOnClick, answer);
}

void restore_confirmation_buttons(Ui& ui, DialogAnswer& answer) {
  confirmation_row(ui, primary_button(bilingual("Восстановить", "Restore")), true, ConfirmWrite::Assign, answer);
}

}  // namespace planner::workspace

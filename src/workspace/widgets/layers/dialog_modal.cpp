/*
 * Supplies what themed dialogs share: modal settings built from the current palette and style, a
 * title row with a close button, and the closing rules. The rules are pure functions of the
 * frame's signals, while the close button reports its click through a return value, so a caller
 * has to combine the two.
 */
#include "workspace/widgets/layers/dialog_modal.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDialogMargin = 20;
constexpr float kDialogRadius = 10;
constexpr float kTitleSize = 18;
constexpr float kCloseMinSize = 30;

}  // namespace

ModalSettings themed_modal(const UiState& state, std::string_view name) {
  const bool dark = read_palette().dark;
  const Visuals& v = state.styles.current().visuals;
  ModalSettings settings;
  settings.id = Ui::derived_id(0, name);
  settings.backdrop = with_alpha(kBlack, dark ? kThemedBackdropAlphaDark : kThemedBackdropAlphaLight);
  settings.frame = ModalFrame{v.window_fill, v.window_stroke, v.window_shadow, kDialogMargin, kDialogRadius, 0};
  return settings;
}

bool modal_should_close(const ModalCloseSignals& signals) {
  return signals.backdrop_clicked || (signals.topmost && !signals.popup_open && signals.escape);
}

bool modal_closes(ModalKind modal, const ModalCloseSignals& signals) {
  switch (modal) {
    case ModalKind::MenuSheet:
    case ModalKind::TaskSearch:
      return modal_should_close(signals);
    case ModalKind::TaskEditor:
      // Being topmost is not required here or in the cases below, where even an open popup does
      // not hold Escape back.
      return signals.escape && !signals.popup_open;
    case ModalKind::NameDialog:
    case ModalKind::PurgeConfirmation:
    case ModalKind::RestoreConfirmation:
      return signals.escape;
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return false;
}

bool dialog_close_button(Ui& ui) {
  const float size = std::max(ui.style().spacing.interact_min_height, kCloseMinSize);
  return icon_button(ui, Icon::Close, bilingual("Закрыть", "Close"), false, size).clicked;
}

bool dialog_title_row(Ui& ui, std::string_view title) {
  const float size = std::max(ui.style().spacing.interact_min_height, kCloseMinSize);
  const Vec2 start = ui.cursor();
  const float right = start.x + ui.available_width();
  const FontChoice font = proportional_font(kTitleSize);
  const float title_height = ui.metrics(font).row_height;
  // Centres the title on the button's height: a text row of 20 beside a button of 30 starts 5
  // lower, and one taller than the button starts at the top.
  set_cursor(ui, {start.x, start.y + std::max((size - title_height) / 2, 0.0f)});
  strong_label(ui, title, font);
  same_line(ui);
  // A title too long for the row pushes the button past the right edge instead of being covered by
  // it.
  set_cursor(ui, {std::max(right - size, ui.cursor().x), start.y});
  return dialog_close_button(ui);
}

}  // namespace planner::workspace

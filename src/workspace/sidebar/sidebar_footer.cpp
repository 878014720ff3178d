/*
 * Draws the footer's buttons, as a row in the expanded sidebar or a centred column in the rail.
 * Both forms run through sidebar_footer, so the order and the actions are the same; FooterPlacer
 * supplies the difference in placement. Buttons either switch the app's view or open a popup whose
 * body is drawn by a callback. The column form relies on the spacing set by sidebar_footer_column,
 * since the placer adds gaps only in a row.
 */
#include "workspace/sidebar/sidebar_footer.h"

#include <algorithm>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/app/set_view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/clock_text.h"
#include "workspace/sidebar/footer_popups.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kFooterGap = 2;
constexpr float kColumnTopSpace = 10;

// Lays footer items out beside one another in the row, below one another in the column.
class FooterPlacer {
 public:
  FooterPlacer(Ui& ui, bool wide) : ui_(ui), wide_(wide) {}
  // Must be called directly before each item that is really drawn. The first call in a row adds no
  // gap, so a skipped item must not call it.
  void next() {
    if (!first_ && wide_) same_line(ui_, kFooterGap);
    if (!wide_) centre();
    first_ = false;
  }

 private:
  // The column's items sit in its middle.
  void centre() {
    const Vec2 at = ui_.cursor();
    // A 40-point column puts the 30-point button 5 points in; a column narrower than the button
    // keeps it at the left edge.
    set_cursor(ui_, {at.x + std::max((ui_.available_width() - kIconButtonSize) / 2, 0.0f), at.y});
  }
  Ui& ui_;
  bool wide_;
  bool first_ = true;
};

void view_button(WorkspaceEdits& edits, Ui& ui, Icon icon, const char* tooltip, ViewKind view) {
  const WorkspaceApp& app = edits.app();
  if (icon_button(ui, icon, tooltip, app.view.kind() == view).clicked) edits.set_view(view);
}

void focus_button(WorkspaceEdits& edits, Ui& ui, bool wide) {
  const WorkspaceApp& app = edits.app();
  const char* tooltip = bilingual("Фокус", "Focus");
  Response button;
  // A running session shows its remaining time in place of the icon, but only in the row; the rail
  // keeps the icon. The time button gives only its height, so its width can follow the text.
  if (wide && app.focus_deadline) {
    Button time = plain_button(focus_remaining_text(app.focus_timer.remaining_seconds));
    time.min_size = {0, kIconButtonSize};
    button = add_button(ui, time);
    hover_text_tooltip(ui, button, tooltip);
  } else {
    button = icon_button(ui, Icon::Focus, tooltip, app.view.kind() == ViewKind::Timer);
  }
  if (button.clicked) edits.set_view(ViewKind::Timer);
}

}  // namespace

// Minutes are not wrapped into hours: 65 seconds give "01:05", 6000 give "100:00". From 100
// minutes on the two-digit form no longer fits, so the number is written in full; below that the
// narrowing cast loses nothing.
std::string focus_remaining_text(std::uint64_t remaining_seconds) {
  const std::uint64_t minutes = remaining_seconds / 60;
  const std::string minutes_text =
      minutes < 100 ? two_digit_text(static_cast<std::uint32_t>(minutes)) : std::to_string(minutes);
  return minutes_text + ":" + two_digit_text(static_cast<std::uint32_t>(remaining_seconds % 60));
}

void sidebar_footer(WorkspaceEdits& edits, Ui& ui, bool wide) {
  const WorkspaceApp& app = edits.app();
  FooterPlacer place(ui, wide);
  // With the feature off, the placer is not advanced either, so the reminders button becomes the
  // first item and gets no leading gap.
  if (feature_enabled(app.model, AppFeature::FocusTimer)) {
    place.next();
    focus_button(edits, ui, wide);
  }
  // The footer sits at the window's bottom: its popups open upwards, each first given the
  // width of its button's popup.
  const float button_width = popup_inner_width(kIconButtonSize, ui.style());
  place.next();
  (void)icon_menu_button(ui, Icon::Reminder, bilingual("Напоминания", "Reminders"), !app.model.reminders.empty(), true,
                         [&](Ui& popup) { reminders_menu_body(edits, popup, button_width); });
  place.next();
  (void)icon_menu_button(ui, read_palette().dark ? Icon::Moon : Icon::Sun, bilingual("Цветовая тема", "Color theme"),
                         false, true, [&](Ui& popup) { color_theme_menu_body(edits, popup, button_width); });
  place.next();
  view_button(edits, ui, Icon::Archive, bilingual("Архив", "Archive"), ViewKind::Archive);
  place.next();
  view_button(edits, ui, Icon::Trash, bilingual("Корзина", "Trash"), ViewKind::Trash);
  place.next();
  view_button(edits, ui, Icon::Settings, bilingual("Настройки", "Settings"), ViewKind::Settings);
}

void sidebar_footer_column(WorkspaceEdits& edits, Ui& ui) {
  // Stacked items take their distance from the item spacing, so the vertical part is set to the
  // same 2 points that the row puts between its buttons.
  const SpacingScope spacing({current_item_spacing().x, kFooterGap});
  add_space(ui, kColumnTopSpace);
  sidebar_footer(edits, ui, false);
}

}  // namespace planner::workspace

/*
 * Fills two popup menus: the list of reminders, latest first, and the choice of colour theme. Both
 * take the app from WorkspaceEdits and set their minimum width before drawing; the reminders are
 * only read, while a clicked theme goes back through the edits.
 */
#include "workspace/sidebar/footer_popups.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/clock_text.h"
#include "workspace/planning/day_labels.h"
#include "workspace/planning/list_orders.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/selectable.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/swatches.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// Height limit of the scroll area; a longer list scrolls inside the popup.
constexpr float kRemindersMaxHeight = 300;

void reminder_list_rows(const WorkspaceApp& app, Ui& ui) {
  const Palette palette = read_palette();
  const FontChoice body = ui.style().font(TextStyle::Body);
  for (const Reminder* reminder : reminders_latest_first(app.model.reminders)) {
    (void)text_label(ui, reminder->title, body, palette.text);
    (void)text_label(ui, reminder_when_text(app.today, *reminder), body, palette.text_secondary);
    themed_separator(ui);
  }
}

}  // namespace

// The pointers refer to the elements of `reminders`, so they hold only while that vector lives and
// isn't changed. The model's own order stays untouched, and an empty list gives an empty result.
std::vector<const Reminder*> reminders_latest_first(const std::vector<Reminder>& reminders) {
  std::vector<const Reminder*> ordered;
  ordered.reserve(reminders.size());
  for (const Reminder& reminder : reminders) ordered.push_back(&reminder);
  // Stable, so reminders that reminder_order ranks equal keep their order in the model and rows
  // don't swap between frames.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Reminder* a, const Reminder* b) { return reminder_order(*a, *b); });
  return ordered;
}

std::string reminder_when_text(Date today, const Reminder& reminder) {
  return day_label(today, reminder.at.date) + " · " + hours_minutes_text(reminder.at.time);
}

void reminders_menu_body(WorkspaceEdits& edits, Ui& ui, float button_width) {
  const WorkspaceApp& app = edits.app();
  ui.set_min_width(button_width);
  ui.set_min_width(kPopupMinWidth);
  // Returns before the scroll area, so an empty list shows just this one line.
  if (app.model.reminders.empty()) {
    (void)text_label(ui, bilingual("Напоминаний пока нет", "No reminders yet"), ui.style().font(TextStyle::Body),
                     read_palette().text);
    return;
  }
  bounded_scroll_area(ui, "reminders", kRemindersMaxHeight, [&](Ui& area) { reminder_list_rows(app, area); });
}

void color_theme_menu_body(WorkspaceEdits& edits, Ui& ui, float button_width) {
  const WorkspaceApp& app = edits.app();
  ui.set_min_width(button_width);
  ui.set_min_width(kPopupMinWidth);
  for (const ThemeChoice& choice : theme_choices()) {
    // The second argument marks the theme in use. After a click the loop goes on, so the remaining
    // entries are still drawn in that frame.
    if (!menu_entry(ui, choice.caption, choice.appearance == app.model.appearance).clicked) continue;
    // The palette follows on the next frame, when the frame sees the plan's new theme.
    edits.set_appearance_choice(choice.appearance, app.model.accent);
    close_menu_and_popup(ui);
  }
}

}  // namespace planner::workspace

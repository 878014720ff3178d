/*
 * Draws the items of a day's context menu and opens the new-task editor for that day when one is
 * clicked. Both functions close the menu after opening the editor; only calendar_day_menu_body
 * also moves the calendar.
 */
#include "workspace/components/day_context_menu.h"

#include "model/language.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

bool menu_item(Ui& ui, const char* text) { return add_button(ui, plain_button(text)).clicked; }

}  // namespace

bool add_for_this_date_item(WorkspaceEdits& edits, Ui& ui, Date day) {
  if (!menu_item(ui, bilingual("+ На эту дату", "+ Add for this date"))) return false;
  edits.open_new_task_editor(false, day);
  close_menu_and_popup(ui);
  return true;
}

void calendar_day_menu_body(WorkspaceEdits& edits, Ui& ui, Date day) {
  bool event = false;
  bool chosen = menu_item(ui, bilingual("+ На эту дату", "+ Add for this date"));
  // The second item is skipped in the frame where the first was clicked, so at most one choice is
  // taken. The chained assignment marks it as both chosen and an event.
  if (!chosen && menu_item(ui, bilingual("Событие на эту дату", "Event on this date"))) chosen = event = true;
  if (!chosen) return;
  edits.calendar().day = day;
  edits.open_new_task_editor(event, day);
  close_menu_and_popup(ui);
}

}  // namespace planner::workspace

#include "workspace/components/day_context_menu.h"

#include "model/language.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/widgets/anchored_popup.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

bool menu_item(Ui& ui, const char* text) { return add_button(ui, plain_button(text)).clicked; }

}  // namespace

bool add_for_this_date_item(WorkspaceApp& app, Ui& ui, Date day) {
  if (!menu_item(ui, bilingual("+ На эту дату", "+ Add for this date"))) return false;
  open_new_task_editor(app, false, day);
  close_menu_and_popup(ui);
  return true;
}

void calendar_day_menu_body(WorkspaceApp& app, Ui& ui, Date day) {
  bool event = false;
  bool chosen = menu_item(ui, bilingual("+ На эту дату", "+ Add for this date"));
  if (!chosen && menu_item(ui, bilingual("Событие на эту дату", "Event on this date"))) chosen = event = true;
  if (!chosen) return;
  app.calendar.day = day;
  open_new_task_editor(app, event, day);
  close_menu_and_popup(ui);
}

}  // namespace planner::workspace

/*
 * Draws one day as a stack of heading and rows, then turns the rectangle the stack took up into a
 * drop target. Changes go through the edits object; the application state is only read.
 */
#include "workspace/components/upcoming_day_group.h"

#include "model/language.h"
#include "workspace/components/day_context_menu.h"
#include "workspace/components/day_heading_button.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/task_row.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/day_labels.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

void upcoming_day_group(WorkspaceEdits& edits, Ui& ui, Date day, const std::vector<ListedTask>& tasks,
                        std::optional<Date> scroll_to) {
  const WorkspaceApp& app = edits.app();
  // The day number salts the scope, so the same widgets under different days get different
  // identifiers.
  with_id_scope(ui, "upcoming-day", static_cast<std::uint64_t>(day.days_since_epoch()), [&](Ui& scope) {
    // Done before anything is laid out, while the cursor still marks the top of the group.
    if (scroll_to == day) scroll_cursor_to_top(scope);
    const Rect group = stacked(scope, [&](Ui& inner) {
      Response heading = day_heading_button(app, inner, day_label(app.today, day), day == app.today, tasks.size());
      hover_text_tooltip(inner, heading, bilingual("Добавить задачу на эту дату", "Add a task for this date"));
      if (heading.clicked) edits.open_new_task_editor(false, day);
      context_menu(inner, heading, [&](Ui& menu) { (void)add_for_this_date_item(edits, menu, day); });
      for (const ListedTask& task : tasks) culled_listed_task_row(edits, inner, task);
    });
    // The rectangle is known only after the stack is drawn. Sensing hover alone leaves clicks to
    // the heading and rows inside it.
    const Response target = scope.interact(group, Ui::derived_id(scope.id(), "day-drop"), Sense::Hover);
    (void)drop_task_on_day(edits, scope, target, day);
    // Added outside the stack, so the gap between days is not part of the drop target.
    add_space(scope, kUpcomingGroupSpace);
  });
}

}  // namespace planner::workspace

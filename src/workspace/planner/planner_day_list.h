#pragma once
// Inside a planner day: its task cards, the empty-day text, "+  Add" and "Find task", and
// the day's quick entry card, which saves the typed line as a new task of the day.

#include <string>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/color.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

// The card's second line: the time as "%H:%M", the estimate ("1h 30m") and "#" with each
// tag, joined by " · "; empty when the task has none of them.
std::string planner_card_meta(const Task& task);

// One task card: the compact line with the meta line under it in the week view, the large
// line in the narrow planner (`compact`).
void planner_task_card(WorkspaceEdits& edits, Ui& ui, const Task& task, bool compact);

// A week column's list: the cards or "No tasks", then the entry card or "+  Add" and
// "Find task".
void planner_day_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const std::vector<Task>& tasks, Date day,
                      Color muted);

// "Find task": opens the planner's task search for the day.
void planner_find_task_button(PlannerState& planner, Ui& ui, Date day, bool compact);

// The day's quick entry card when the day has one open: in the narrow planner (`compact`)
// the full form, whose Save and Cancel are its buttons; in the week view the compact card,
// where Enter in the title saves and Escape cancels the active card.
void planner_entry_card(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Date day, bool compact);

}  // namespace planner::workspace

#pragma once
// Repairs a plan that was just read, before anything else works on it.

#include "model/plan.h"

namespace planner {

// Establishes the plan's invariants in place; cannot fail and reports nothing:
// - next_id lies above every task, project, habit and board-column identifier (at least 1);
// - the timer's minutes lie in 1..180 and its long-break interval in 1..50;
// - a task whose custom board column does not exist stands in the In progress column;
// - board_order names existing tasks only, each once (first occurrence kept);
// - a project's parent is an existing project with a smaller identifier, so walks over
//   parents always end; any other parent is cleared.
// Links from tasks, day_order, reminders and the skipped and purged series records stay as read.
void normalize_plan(Plan& plan);

}  // namespace planner

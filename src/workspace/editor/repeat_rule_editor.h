#pragma once
// The Repeat section of the task editor: the kind, the interval, the calendar days or the
// weekdays, the end, and a preview of the next dates that follows every change.

#include "base/date.h"
#include "workspace/app/task_draft.h"

namespace planner::workspace {

class Ui;

// Draws the section for the draft on `today` and applies what the user changes to the
// draft's task (and its end text). An occurrence of a series shows only that it is one.
void show_repeat_rule_editor(Ui& ui, TaskDraft& draft, Date today);

}  // namespace planner::workspace

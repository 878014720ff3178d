#pragma once
// Moving a task to another day by dragging it: the payload, the rule of what may be
// dragged, and the drop onto a day target, which moves the task's start (with its deadline
// keeping its distance) or its deadline, with an undo snapshot, and submits.

#include <string_view>

#include "base/date.h"
#include "model/record_id.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/task_drag_kind.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

struct TaskDrag {
  static constexpr std::string_view kDragKind = "task-day";
  RecordId task = 0;
  bool by_due = false;
};

// Whether an item of the kind may be dragged: not Fixed, the task neither trashed,
// archived, completed nor a repeat template, and it has the date the item stands for.
bool task_movable(const Task& task, TaskDragKind kind);

// Makes the widget just laid out a drag source of the task when it is movable. Returns
// whether a drag from it runs.
bool task_drag_source(Ui& ui, Response& widget, const Task& task, TaskDragKind kind);

// A day target: while a task that can move to `day` is dragged over it, it is outlined in
// the accent; when it is released there the task moves, one undo takes the move back, and
// the plan is submitted. Returns whether a task was dropped on it this frame.
bool drop_task_on_day(WorkspaceEdits& edits, Ui& ui, const Response& target, Date day);

}  // namespace planner::workspace

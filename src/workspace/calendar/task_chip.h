#pragma once
// The small coloured task chips of the calendar: in month cells, in the all-day strip and
// in the day lists of its popups. A chip opens its task on a click and can be dragged to
// another day when the task may move.

#include <string_view>

#include "base/date.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/calendar/chip_look.h"
#include "workspace/components/task_drag_kind.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// Paints the chip of a clickable widget just laid out (`chip`) with the text at 12 points
// (faint and struck through for a completed task), the hover text the same text, and makes
// it a drag source when the task may move. A click opens the task in the editor.
void task_chip(WorkspaceEdits& edits, Ui& ui, Response& chip, const Task& task, std::string_view text,
               const ChipLook& look, TaskDragKind kind);

// The chip of the all-day strip and its overflow list, the available width by 21 points:
// the label, with " · {estimate}" for an estimated task, on the background mixed 20%
// toward the chip colour. Returns whether it was clicked.
bool calendar_task_chip(WorkspaceEdits& edits, Ui& ui, Date day, const Task& task);

// A text on one row centred on the point.
void paint_centred_text(Ui& ui, Vec2 centre, std::string_view text, float size, Color color);

// A text at 12 points with a 1-point line through it.
void paint_struck_text(Ui& ui, Vec2 top_left, std::string_view text, float max_width, Color color, bool struck);

}  // namespace planner::workspace

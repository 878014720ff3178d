#pragma once
// The floating preview of a task dragged between days: its title in a popup frame beside
// the pointer, above everything else.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/geometry.h"

namespace planner::workspace {

class Ui;

inline constexpr Vec2 kTaskDragPreviewOffset{16, 16};
inline constexpr float kTaskDragPreviewWidth = 248;

// Where the preview's frame begins for the pointer.
Vec2 task_drag_preview_origin(Vec2 pointer);

// While a task of the visible plan is dragged and the pointer is known: the grabbing
// cursor, and the task's title on one row cut to 248 points in a popup frame at the pointer
// + (16, 16).
void task_drag_preview(const WorkspaceApp& app, Ui& ui);

}  // namespace planner::workspace

#pragma once
// The task editor's window around its body: its title, save button label and width, and
// what the window asks of the editor in one frame.

#include <string>

#include "workspace/app/task_draft.h"

namespace planner::workspace {

// Below this window width the editor takes its narrow form.
inline constexpr float kEditorNarrowWidth = 600;
inline constexpr float kEditorMaxWidth = 540;

struct EditorChrome {
  // "Task" / "Event" for an existing one, "New task" / "New event" otherwise.
  std::string title;
  // "Save", or "Create task" / "Create event".
  std::string save_label;
  // The body's width: the window less 56 when narrow, else less 72, within 1..540.
  float width = 1;
  bool narrow = false;

  bool operator==(const EditorChrome&) const = default;
};

EditorChrome editor_chrome(const TaskDraft& draft, bool existing, float window_width);

// What the window asks of the editor in one frame: the title row's close button or the
// body's Cancel closes it, the body's primary button or Ctrl+Enter saves.
struct EditorRequests {
  bool close = false;
  bool save = false;
};

}  // namespace planner::workspace

#pragma once
// The round status marker at the left of every task line: for an ordinary task a toggle that
// completes or reopens it at the owner at once, for an event or a repeat template an icon.

#include <optional>
#include <string>

#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {

class Ui;

// How the marker of a task looks in one frame.
struct CompletionMark {
  enum class Kind : std::uint8_t {
    EventIcon,     // the event icon at 16
    TemplateIcon,  // the repeat icon at 16
    Done,          // a disc of radius 8 with the check mark at 13 in the background colour
    Ring,          // a ring of radius 7.3, stroke 1.4
  };
  Kind kind = Kind::Ring;
  Color color;
  // Whether a click completes or reopens the task.
  bool clickable = false;
  // Empty for none.
  std::string hover_text;

  bool operator==(const CompletionMark&) const = default;
};

// A priority's colour: High red, Normal faint text, Low cyan.
Color priority_color(Priority priority, const Palette& palette);

// Only a task that is neither trashed, archived, an event nor a repeat template toggles.
bool completion_toggle_clickable(const Task& task);

// The mark of the task; `hot` while the pointer rests on the toggle or it has keyboard focus.
CompletionMark completion_mark(const Task& task, const Palette& palette, bool hot);

// Completes the open task or reopens the completed one (the copy's state decides) in the
// visible plan, with its undo snapshot, and submits it with the confirmed marker. Completing
// while completed tasks are archived at once also clears the task's selection and sets
// "Task moved to archive". When the next occurrence needs an identifier the plan has not
// left, nothing changes and the identifier message is the notice.
void toggle_task_completion(WorkspaceApp& app, const Task& task);

// Allocates exactly `size`, draws the task's mark centred in it and handles its click.
void task_complete_toggle(WorkspaceEdits& edits, Ui& ui, const Task& task, Vec2 size);

}  // namespace planner::workspace

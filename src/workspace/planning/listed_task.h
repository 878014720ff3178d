#pragma once
// A task a view lists, named by its place in the visible plan and its identifier instead of
// a copy of it: a list of a hundred thousand tasks then costs two words a row. A row looks
// its task up when it is drawn, so a task that moved since the list was built (an edit
// earlier in the same frame) is found again by its identifier, and one that went away is
// skipped; nothing ever points into a plan that changed.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "model/plan.h"
#include "model/record_id.h"
#include "model/task.h"

namespace planner::workspace {

struct ListedTask {
  std::size_t index = 0;
  RecordId id = 0;

  bool operator==(const ListedTask&) const = default;
};

// The tasks at `places` (which point into `plan`'s tasks), in their order.
std::vector<ListedTask> listed_tasks(const Plan& plan, std::span<const Task* const> places);

// The task `listed` names in `plan`, or null when the plan no longer has it.
const Task* find_listed(const Plan& plan, const ListedTask& listed);

// The most code points of a title or description a view's copy of a task holds: more than
// ten rows of a board card's title show, so that the copy draws as the task itself does.
inline constexpr std::size_t kShownTextCodePoints = 16 * 1024;

// The task as a view draws it: every field as it is but the title and the description, cut
// to kShownTextCodePoints code points (at a character's end), so that copying a task of a
// title of many megabytes costs what a view shows of it. What changes the task (the editor,
// an action) takes the plan's own record by its identifier.
Task shown_copy(const Task& task);

// Calls `draw` with a shown copy of the task `listed` names in `plan` (a click in what it
// draws may change the plan under it); nothing when the plan no longer has the task.
template <typename Draw>
void draw_listed_copy(const Plan& plan, const ListedTask& listed, Draw&& draw) {
  const Task* found = find_listed(plan, listed);
  if (found == nullptr) return;
  const Task task = shown_copy(*found);
  std::forward<Draw>(draw)(task);
}

}  // namespace planner::workspace

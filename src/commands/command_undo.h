#pragma once
// Taking a command's change back without a copy of the whole plan: a command only appends
// tasks, edits the first task with the identifier it names and moves next_id, so those are
// all that is kept before it runs.

#include <cstddef>
#include <optional>
#include <utility>

#include "commands/command.h"
#include "model/plan.h"

namespace planner {

class CommandUndo {
 public:
  // Keeps what `command` may change in `plan`, before it runs.
  CommandUndo(const Command& command, const Plan& plan);

  // Whether `plan`, after the command ran on it, differs from the plan as it was.
  bool changed(const Plan& plan) const;
  // Puts `plan`, after the command ran on it, back exactly as it was.
  void restore(Plan& plan) const;
  // Whether every task the command touched in `plan` (after it ran), as it was before and
  // as it is now, is one the owner's clock never looks at: no repetition, series, event or
  // reminder.
  bool clock_neutral(const Plan& plan) const;

 private:
  RecordId next_id_;
  std::size_t task_count_;
  // The edited task's position and its content before.
  std::optional<std::pair<std::size_t, Task>> edited_;
};

}  // namespace planner

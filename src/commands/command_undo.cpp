/*
 * Records the counter, the number of tasks and a copy of the one task a command may edit, then
 * compares a plan with that record or writes it back. An object must be built before the command
 * runs and its methods given the same plan afterwards. Since commands only append, the saved
 * position still points to the same task.
 */
#include "commands/command_undo.h"

#include <string_view>
#include <type_traits>

#include "base/check.h"
#include "commands/parse_id.h"

namespace planner {

namespace {

// The identifier text of the existing task the command edits; nothing for a new task.
std::optional<std::string_view> edited_id(const Command& command) {
  return std::visit(
      [](const auto& value) -> std::optional<std::string_view> {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Command::Create>) {
          return std::nullopt;
        } else {
          return value.id;
        }
      },
      command.value);
}

bool clock_neutral_task(const Task& task) {
  return task.repeat == Repeat::Never && !task.repeat_template && !task.series_id && !task.series_date && !task.event &&
         !task.reminder;
}

}  // namespace

CommandUndo::CommandUndo(const Command& command, const Plan& plan)
    : next_id_(plan.next_id), task_count_(plan.tasks.size()) {
  const std::optional<std::string_view> text = edited_id(command);
  if (!text) return;
  const Result<RecordId, CommandError> id = parse_id(*text);
  // A malformed or unknown identifier leaves nothing saved, as the command will be refused.
  if (!id) return;
  for (std::size_t i = 0; i < plan.tasks.size(); ++i) {
    if (plan.tasks[i].id == *id) {
      edited_.emplace(i, plan.tasks[i]);
      return;
    }
  }
}

bool CommandUndo::changed(const Plan& plan) const {
  // Comparing the counts first also keeps the index below in range.
  if (plan.next_id != next_id_ || plan.tasks.size() != task_count_) return true;
  return edited_ && plan.tasks[edited_->first] != edited_->second;
}

void CommandUndo::restore(Plan& plan) const {
  PLANNER_CHECK(plan.tasks.size() >= task_count_, "a command only appends tasks");
  plan.next_id = next_id_;
  // Cuts off appended tasks: with 5 before and 6 now, the one at index 5 goes.
  plan.tasks.erase(plan.tasks.begin() + static_cast<std::ptrdiff_t>(task_count_), plan.tasks.end());
  if (edited_) plan.tasks[edited_->first] = edited_->second;
}

bool CommandUndo::clock_neutral(const Plan& plan) const {
  for (std::size_t i = task_count_; i < plan.tasks.size(); ++i)
    if (!clock_neutral_task(plan.tasks[i])) return false;
  return !edited_ || (clock_neutral_task(edited_->second) && clock_neutral_task(plan.tasks[edited_->first]));
}

}  // namespace planner

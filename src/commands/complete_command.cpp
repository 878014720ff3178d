/*
 * Completes one task by turning its identifier text into a record, refusing it if its state does
 * not allow completion, and handing the change to set_task_completed. The state checks come before
 * that call, so they return with the plan untouched.
 */
#include "commands/complete_command.h"

#include "base/check.h"
#include "commands/parse_id.h"
#include "model/completion.h"

namespace planner {

Result<CommandResult, CommandError> complete_task(Plan& plan, const Command::Complete& command, Date today) {
  Result<RecordId, CommandError> id = parse_id(command.id);
  if (!id) return err(id.error());
  const Task* task = plan.find_task(*id);
  if (task == nullptr) return err(CommandError::TaskNotFound);
  if (task->event) return err(CommandError::EventCompletion);
  if (task->completed) return err(CommandError::AlreadyCompleted);
  if (task->trashed || task->archived || task->repeat_template) return err(CommandError::TaskNotEditable);
  const CommandEffect effect =
      task->series_id || task->repeat != Repeat::Never ? CommandEffect::OccurrenceCompleted : CommandEffect::Completed;

  if (!set_task_completed(plan, *id, today, false, false)) return err(CommandError::IdExhausted);
  // Looked up again because completing a repeating task can add its next occurrence to plan.tasks,
  // and a vector that grows may leave `task` dangling.
  const Task* completed = plan.find_task(*id);
  PLANNER_CHECK(completed != nullptr, "completion retains the original task");
  return CommandResult{effect, task_info_of(*completed)};
}

}  // namespace planner

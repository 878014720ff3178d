/*
 * Checks a new task's input first and only then appends it, so a refused title, date, estimate or
 * project leaves the plan as it was. Plan::add_task yields the identifier and takes the title,
 * project and start; the deadline and estimate are filled in afterwards on the appended record.
 */
#include "commands/create_command.h"

#include "base/check.h"
#include "base/text.h"
#include "commands/parse_id.h"
#include "model/dates_in_order.h"

namespace planner {

Result<CommandResult, CommandError> create_task(Plan& plan, const Command::Create& command) {
  std::optional<std::string> title = trimmed_non_empty(command.title);
  if (!title) return err(CommandError::EmptyTitle);
  if (!dates_in_order(command.start, command.due)) return err(CommandError::InvalidDates);
  // An absent estimate compares unequal to 0 and passes; only an explicit zero is refused.
  if (command.estimate_minutes == 0u) return err(CommandError::InvalidEstimate);
  std::optional<RecordId> project;
  if (command.project) {
    Result<RecordId, CommandError> id = parse_id(*command.project);
    if (!id) return err(id.error());
    if (plan.find_project(*id) == nullptr) return err(CommandError::ProjectNotFound);
    project = *id;
  }

  Result<RecordId, IdsExhausted> added = plan.add_task(std::move(*title), project, command.start, false);
  if (!added) return err(CommandError::IdExhausted);
  // The new task is the last one; an older task with the same identifier must not be touched.
  PLANNER_CHECK(!plan.tasks.empty() && plan.tasks.back().id == *added, "newly added task");
  Task& task = plan.tasks.back();
  task.due = command.due;
  task.estimate_minutes = command.estimate_minutes;
  return CommandResult{CommandEffect::Created, task_info_of(task)};
}

}  // namespace planner

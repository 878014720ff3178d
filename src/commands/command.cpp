/*
 * Dispatches a command to the code for its kind by visiting the variant, so a kind without an
 * overload in the visitor does not compile. Both scheduling kinds go through one function whose
 * task is wrapped as a Scheduled result, while creating and completing yield their whole result,
 * effect included.
 */
#include "commands/command.h"

#include "commands/complete_command.h"
#include "commands/create_command.h"
#include "commands/schedule_task.h"

namespace planner {

namespace {

Result<CommandResult, CommandError> scheduled(Result<TaskInfo, CommandError> task) {
  return std::move(task).map([](TaskInfo info) { return CommandResult{CommandEffect::Scheduled, std::move(info)}; });
}

}  // namespace

Result<CommandResult, CommandError> Command::execute(Plan& plan, Date today) const {
  struct Visitor {
    Plan& plan;
    Date today;

    Result<CommandResult, CommandError> operator()(const Create& command) const { return create_task(plan, command); }
    Result<CommandResult, CommandError> operator()(const ScheduleStart& command) const {
      return scheduled(schedule_task(plan.tasks, command.id, false, command.date, command.estimate_minutes));
    }
    Result<CommandResult, CommandError> operator()(const ScheduleDue& command) const {
      // The flag selects the deadline rather than the start; this command carries no estimate.
      return scheduled(schedule_task(plan.tasks, command.id, true, command.date, std::nullopt));
    }
    Result<CommandResult, CommandError> operator()(const Complete& command) const {
      return complete_task(plan, command, today);
    }
  };
  return std::visit(Visitor{plan, today}, value);
}

}  // namespace planner

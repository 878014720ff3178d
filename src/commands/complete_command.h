#pragma once

#include "commands/command.h"

namespace planner {

// Completes the task named by `id` on `today` (a repeating task or an occurrence gets its
// next occurrence). InvalidId, TaskNotFound, EventCompletion, AlreadyCompleted,
// TaskNotEditable (trashed, archived or a template), IdExhausted; checked in that order,
// plan unchanged on any of them.
Result<CommandResult, CommandError> complete_task(Plan& plan, const Command::Complete& command, Date today);

}  // namespace planner

#pragma once

#include "commands/command.h"

namespace planner {

// Appends a task with the trimmed title, project, dates and estimate. EmptyTitle,
// InvalidDates (due before start), InvalidEstimate (0), InvalidId or ProjectNotFound for the
// project, IdExhausted; checked in that order, plan unchanged on any of them.
Result<CommandResult, CommandError> create_task(Plan& plan, const Command::Create& command);

}  // namespace planner

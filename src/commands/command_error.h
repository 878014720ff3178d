#pragma once
// The closed set of refusals of the command and query interface.

namespace planner {

enum class CommandError {
  IdExhausted,
  InvalidId,
  TaskNotFound,
  ProjectNotFound,
  EmptyTitle,
  InvalidDates,
  InvalidEstimate,
  EventCompletion,
  AlreadyCompleted,
  TaskNotEditable,
};

// The stable snake_case code: the serialized form and the command-line diagnostic code.
const char* command_error_code(CommandError error);
// The English message, the error's display text.
const char* command_error_message(CommandError error);
// The variant's name, for debug renderings.
const char* command_error_name(CommandError error);

}  // namespace planner

/*
 * Keeps the code, message and variant name of each refusal together in one switch, and the three
 * accessors each pick one field from it. The way back from a code compares against the same
 * switch, so both directions agree.
 */
#include "commands/command_error.h"

#include "base/check.h"

namespace planner {

namespace {

// The fields point to string literals, so what the accessors hand out stays valid for the whole
// run.
struct ErrorText {
  const char* code;
  const char* message;
  const char* name;
};

ErrorText text_of(CommandError error) {
  switch (error) {
    case CommandError::IdExhausted:
      return {"id_exhausted", "plan has exhausted its IDs", "IdExhausted"};
    case CommandError::InvalidId:
      return {"invalid_id", "expected a positive decimal ID", "InvalidId"};
    case CommandError::TaskNotFound:
      return {"task_not_found", "task not found", "TaskNotFound"};
    case CommandError::ProjectNotFound:
      return {"project_not_found", "project not found", "ProjectNotFound"};
    case CommandError::EmptyTitle:
      return {"empty_title", "enter a task title", "EmptyTitle"};
    case CommandError::InvalidDates:
      return {"invalid_dates", "invalid start or deadline", "InvalidDates"};
    case CommandError::InvalidEstimate:
      return {"invalid_estimate", "estimate must be a positive number of minutes", "InvalidEstimate"};
    case CommandError::EventCompletion:
      return {"event_completion", "events complete automatically", "EventCompletion"};
    case CommandError::AlreadyCompleted:
      return {"already_completed", "task already completed", "AlreadyCompleted"};
    case CommandError::TaskNotEditable:
      return {"task_not_editable", "task cannot be changed in its current state", "TaskNotEditable"};
  }
  // Each listed error returns above, so only a value outside the enumeration gets here.
  PLANNER_CHECK(false, "unknown command error");
}

}  // namespace

const char* command_error_code(CommandError error) { return text_of(error).code; }
const char* command_error_message(CommandError error) { return text_of(error).message; }
const char* command_error_name(CommandError error) { return text_of(error).name; }

std::optional<CommandError> command_error_from_code(std::string_view code) {
  // Searches only kAllCommandErrors, so a new error must be added there too. The match is exact:
  // "invalid_id" is found, "InvalidId" and an empty text are not.
  for (CommandError error : kAllCommandErrors)
    if (code == command_error_code(error)) return error;
  return std::nullopt;
}

}  // namespace planner

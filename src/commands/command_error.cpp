#include "commands/command_error.h"

namespace planner {

namespace {
struct CommandErrorText {
  const char* name;
  const char* code;
  const char* message;
};

CommandErrorText command_error_text(CommandError error) {
  switch (error) {
    case CommandError::IdExhausted:
      return {"IdExhausted", "id_exhausted", "plan has exhausted its IDs"};
    case CommandError::InvalidId:
      return {"InvalidId", "invalid_id", "expected a positive decimal ID"};
    case CommandError::TaskNotFound:
      return {"TaskNotFound", "task_not_found", "task not found"};
    case CommandError::ProjectNotFound:
      return {"ProjectNotFound", "project_not_found", "project not found"};
    case CommandError::EmptyTitle:
      return {"EmptyTitle", "empty_title", "enter a task title"};
    case CommandError::InvalidDates:
      return {"InvalidDates", "invalid_dates", "invalid start or deadline"};
    case CommandError::InvalidEstimate:
      return {"InvalidEstimate", "invalid_estimate", "estimate must be a positive number of minutes"};
    case CommandError::EventCompletion:
      return {"EventCompletion", "event_completion", "events complete automatically"};
    case CommandError::AlreadyCompleted:
      return {"AlreadyCompleted", "already_completed", "task already completed"};
    case CommandError::TaskNotEditable:
      return {"TaskNotEditable", "task_not_editable", "task cannot be changed in its current state"};
  }
  return {"TaskNotEditable", "task_not_editable", "task cannot be changed in its current state"};
}
}  // namespace

const char* command_error_code(CommandError error) { return command_error_text(error).code; }
const char* command_error_message(CommandError error) { return command_error_text(error).message; }
const char* command_error_name(CommandError error) { return command_error_text(error).name; }

}  // namespace planner

/*
 * Prints results on standard output and errors as diagnostics, and turns the outcome into an exit
 * status. The JSON or text is produced inside write_stdout_result, whose status decides whether a
 * diagnostic follows. A failed query print is a plain output error, but a failed command print
 * names the task, because the change has already been saved by then.
 */
#include "cli/output/printers.h"

#include "cli/output/diagnostics.h"
#include "cli/output/fd_output.h"
#include "cli/output/json_forms.h"
#include "cli/output/stdout_result.h"
#include "cli/output/text_forms.h"

namespace planner::cli {
namespace {

// A result whose text form is built whole in memory.
template <typename WriteJson, typename MakeText>
Status<std::string> write_result(bool json, WriteJson&& write_json, MakeText&& make_text) {
  // make_text runs inside the callback, so it is skipped for JSON, and memory running out in it is
  // caught by write_stdout_result instead of escaping.
  return write_stdout_result(json, write_json, [&](FdOutput& out) { return out.write(make_text()); });
}

}  // namespace

int print_query_result(bool json, const QueryResult& result) {
  auto written = write_result(
      json, [&](json::Writer& w) { write_query_result(w, result); }, [&] { return query_result_text(result); });
  if (written.ok()) return 0;
  print_output_error(json, written.error());
  return 1;
}

std::string committed_output_message(std::string_view task_id, std::string_view io_error) {
  const std::string id(task_id);
  return "Change to task #" + id + " was saved, but writing its result failed: " + std::string(io_error) +
         ". Read it with quenmark task get " + id + ".";
}

int print_command_result(bool json, const CommandResult& result) {
  auto written = write_result(
      json, [&](json::Writer& w) { write_command_result(w, result); }, [&] { return command_result_text(result); });
  if (written.ok()) return 0;
  // An ordinary output error could lead the user to repeat a change that stands. The identifier is
  // also a field of its own, so scripts need not parse the message.
  write_stderr(diagnostic_text(json, {{"code", "committed_output_error"},
                                      {"message", committed_output_message(result.task.id, written.error())},
                                      {"task_id", result.task.id}}));
  return 1;
}

const char* local_error_code(const LocalError& error) {
  switch (error.kind()) {
    case LocalError::Kind::Command:
      return command_error_code(error.command_error());
    case LocalError::Kind::Conflict:
      return "conflict";
    case LocalError::Kind::InvalidPlan:
      return "invalid_plan";
    case LocalError::Kind::ProfileLocked:
      return "profile_locked";
    case LocalError::Kind::Storage:
      return "storage";
    case LocalError::Kind::ConfirmationPending:
      return "confirmation_pending";
    case LocalError::Kind::Unavailable:
      return "unavailable";
    case LocalError::Kind::UnknownOutcome:
      return "unknown_outcome";
  }
  // Reached just for a kind value outside the cases above; without it the function could end with
  // no return value.
  return "unavailable";
}

int print_local_error(bool json, const LocalError& error) {
  print_diagnostic(json, local_error_code(error), error.display());
  return 1;
}

}  // namespace planner::cli

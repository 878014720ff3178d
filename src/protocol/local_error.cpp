/*
 * Builds the two errors that carry a structured payload, guards access to that payload, and
 * renders an error either as a message for the user or as a diagnostic string. The kind decides
 * which member is meaningful: the command error, the marker or the text. Both renderings switch on
 * the kind, and the diagnostic one takes its leading name from the same table that other callers
 * can use.
 */
#include "protocol/local_error.h"

namespace planner {

LocalError LocalError::command(CommandError error) {
  // The text stays empty and the marker keeps its defaults, so two Command errors compare equal
  // exactly when their command errors do.
  LocalError result(Kind::Command, "");
  result.command_error_ = error;
  return result;
}

LocalError LocalError::conflict(const Marker& current) {
  LocalError result(Kind::Conflict, "");
  result.current_ = current;
  return result;
}

CommandError LocalError::command_error() const {
  // For other kinds the member still holds its initial IdExhausted, which would read like a real
  // refusal.
  PLANNER_CHECK(kind_ == Kind::Command, "command_error of a LocalError that is not Command");
  return command_error_;
}

const Marker& LocalError::current() const {
  PLANNER_CHECK(kind_ == Kind::Conflict, "current of a LocalError that is not Conflict");
  return current_;
}

std::string LocalError::display() const {
  switch (kind_) {
    case Kind::Command:
      return command_error_message(command_error_);
    case Kind::Conflict:
      return "workspace changed since it was read";
    case Kind::ProfileLocked:
      return "workspace is locked by another process";
    case Kind::ConfirmationPending:
      return "workspace durability is unconfirmed: " + text_;
    case Kind::UnknownOutcome:
      return "unknown outcome, read the workspace before retrying: " + text_;
    case Kind::InvalidPlan:
    case Kind::Storage:
    case Kind::Unavailable:
      return text_;
  }
  // Reached only when the kind holds a value outside the enumerators, since each of them returns
  // above.
  return text_;
}

namespace {
// The text in double quotes with quotes and backslashes escaped, as a debug rendering shows it.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Only these two characters get a backslash: a"b becomes "a\"b", and a line break passes
    // through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
}  // namespace

std::string LocalError::diagnostic() const {
  std::string name = local_error_kind_name(kind_);
  switch (kind_) {
    case Kind::ProfileLocked:
      return name;
    case Kind::Command:
      return name + "(" + command_error_name(command_error_) + ")";
    case Kind::Conflict:
      return name + " { current: " + marker_diagnostic(current_) + " }";
    // Covers the five kinds that carry text, for example Storage("disk full"). A new kind without
    // text would print an empty pair of quotes here until it gets its own case.
    default:
      return name + "(" + quoted(text_) + ")";
  }
}

const char* local_error_kind_name(LocalError::Kind kind) {
  switch (kind) {
    case LocalError::Kind::Command:
      return "Command";
    case LocalError::Kind::Conflict:
      return "Conflict";
    case LocalError::Kind::InvalidPlan:
      return "InvalidPlan";
    case LocalError::Kind::ProfileLocked:
      return "ProfileLocked";
    case LocalError::Kind::Storage:
      return "Storage";
    case LocalError::Kind::ConfirmationPending:
      return "ConfirmationPending";
    case LocalError::Kind::Unavailable:
      return "Unavailable";
    case LocalError::Kind::UnknownOutcome:
      return "UnknownOutcome";
  }
  return "Storage";
}

}  // namespace planner

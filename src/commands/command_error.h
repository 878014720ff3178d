#pragma once
// The refusals of the command and query interface, each with a stable code and an English
// message (the command-line program prints both).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace planner {

enum class CommandError : std::uint8_t {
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

inline constexpr std::array<CommandError, 10> kAllCommandErrors = {
    CommandError::IdExhausted,     CommandError::InvalidId,       CommandError::TaskNotFound,
    CommandError::ProjectNotFound, CommandError::EmptyTitle,      CommandError::InvalidDates,
    CommandError::InvalidEstimate, CommandError::EventCompletion, CommandError::AlreadyCompleted,
    CommandError::TaskNotEditable,
};

// The snake_case code, e.g. "invalid_id": the serialized form and the diagnostic code.
const char* command_error_code(CommandError error);
// The English display text, e.g. "expected a positive decimal ID".
const char* command_error_message(CommandError error);
// The variant name, e.g. "InvalidId", for debug renderings only.
const char* command_error_name(CommandError error);
// The kind whose code is exactly `code`, or absent.
std::optional<CommandError> command_error_from_code(std::string_view code);

}  // namespace planner

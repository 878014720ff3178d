#pragma once
// The one error value of a failed JSON read: an English message and the position of the
// last byte the reader had taken from its source when it found the fault.

#include <cstdint>
#include <string>
#include <string_view>

namespace planner::json {

struct Position {
  std::uint64_t line = 1;    // counted from 1
  std::uint64_t column = 0;  // bytes of that line taken so far
  bool operator==(const Position&) const = default;
};

// What kind of fault a reading error is, for callers that map it onto their own kinds (an
// early end of a pipe frame, invalid data, the stream's own failure).
enum class ErrorCategory {
  syntax,  // the bytes are not JSON
  data,    // the JSON does not have the expected form
  eof,     // the input ended inside the value
  io,      // the source failed
};

// The category of a reader message (the closed set of messages the reader makes).
ErrorCategory category_of(std::string_view message);

struct ReadError {
  std::string message;
  Position position;
  ErrorCategory category = ErrorCategory::data;

  // "MESSAGE at line L column C".
  std::string display() const;

  bool operator==(const ReadError&) const = default;
};

}  // namespace planner::json

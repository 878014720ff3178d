#pragma once
// The one error value of a failed JSON read: an English message and the position of the
// last byte the reader had taken from its source when it found the fault.

#include <cstdint>
#include <string>

namespace planner::json {

struct Position {
  std::uint64_t line = 1;    // counted from 1
  std::uint64_t column = 0;  // bytes of that line taken so far
  bool operator==(const Position&) const = default;
};

struct ReadError {
  std::string message;
  Position position;

  // "MESSAGE at line L column C".
  std::string display() const;

  bool operator==(const ReadError&) const = default;
};

}  // namespace planner::json

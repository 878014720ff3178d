#pragma once
// The planner card's one-line quick entry: "Task title #tag @16:00 t25m".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/result.h"
#include "model/task.h"

namespace planner {

enum class QuickEntryProblem : std::uint8_t {
  NoTitle,         // no title word
  SecondTime,      // a start-time token while the task already has a time
  BadTime,         // a start-time token that is not H:M
  SecondDuration,  // a second duration token
  BadDuration,     // a duration of 0, beyond 32 bits, or a duration text that is no plain number
};

// A problem and its message in the language of the moment it was found.
struct QuickEntryError {
  QuickEntryProblem problem;
  std::string message;

  bool operator==(const QuickEntryError&) const = default;
};

const char* quick_entry_message(QuickEntryProblem problem);

// Reads "H:M" or "HH:MM" strictly: hours 0..23, minutes 0..59, one or two ASCII digits each,
// nothing else. Absent when the text does not fit.
std::optional<TimeOfDay> read_hours_minutes(std::string_view text);

// Reads a count of minutes strictly: ASCII digits, optionally after one '+', at most
// 4294967295; 0 is read as 0. Absent when the text does not fit.
std::optional<std::uint32_t> read_minutes_text(std::string_view text);

// Fills the draft's title, tags, time, reminder, start (the day) and estimate from the entry
// text and the card's separate duration field, keeping every other field. The first failure
// in token order, then a missing title, then a bad duration text, is the error returned.
Result<Task, QuickEntryError> parse_quick_entry(Task draft, Date day, std::string_view text,
                                                std::string_view duration_text);

}  // namespace planner

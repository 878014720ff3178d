#pragma once
// Reading dates, times of day and date-times from text. The accepted forms include the
// written forms of Date, TimeOfDay and DateTime::to_string():
//   date:      [ws] year [ws] - [ws] month [ws] - [ws] day [ws]
//              year: 1-4 digits, or a sign and any number of digits; month and day 1-2 digits
//   time:      [ws] hour [ws] : [ws] minute ( [ws] : [ws] second [.fraction] )? [ws]
//   date-time: the date fields, [ws], a capital T, hour : minute : second [.fraction] [ws]
// A fraction is one or more digits; the first nine count. A second of 60 is a leap second.
// White space is Unicode white space.

#include <string_view>

#include "base/date.h"
#include "base/result.h"

namespace planner {

enum class DateTextError {
  invalid_characters,  // "input contains invalid characters"
  premature_end,       // "premature end of input"
  trailing_input,      // "trailing input"
  out_of_range,        // "input is out of range"
};

// The error's message text.
std::string_view message(DateTextError error);

Result<Date, DateTextError> parse_date_text(std::string_view text);
Result<TimeOfDay, DateTextError> parse_time_text(std::string_view text);
Result<DateTime, DateTextError> parse_date_time_text(std::string_view text);

}  // namespace planner

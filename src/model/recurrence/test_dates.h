#pragma once
// Shorthands for the recurrence tests, and readable dates in their failure messages.

#include <ostream>

#include "base/date.h"

namespace planner {

inline void PrintTo(const Date& date, std::ostream* out) { *out << date.to_string(); }

namespace test_dates {
inline Date d(std::int32_t year, std::uint32_t month, std::uint32_t day) { return Date::ymd(year, month, day); }
inline Date plus(Date date, std::int64_t days) { return *date.plus_days(days); }
}  // namespace test_dates

}  // namespace planner

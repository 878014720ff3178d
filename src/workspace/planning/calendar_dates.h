#pragma once
// The calendar's date arithmetic: month names, week starts, the grid of a mode and the
// anchor's steps. Texts follow the current language.

#include <array>
#include <cstdint>
#include <utility>

#include "base/date.h"

namespace planner::workspace {

enum class CalendarMode : std::uint8_t { Month, Week, Day };

// The calendar body: the cell in row r and column c shows first_day + (r * columns + c).
struct CalendarGrid {
  std::uint32_t rows = 1;
  Date first_day;
  std::uint32_t columns = 1;

  bool operator==(const CalendarGrid&) const = default;
};

// The nominative month name ("Май" / "May" for 5); empty outside 1..12.
const char* month_name(std::uint32_t month);

// The Monday of the date's week; the earliest date when that Monday lies before the range.
Date week_start(Date date);

// Month: whole weeks from the Monday on or before the 1st through the month's last day
// (4 to 6 rows of 7). Week: the anchor's week. Day: the anchor alone.
CalendarGrid month_grid_first_day(CalendarMode mode, Date anchor);

// One step of the anchor: a calendar month (the day clamped to the target month), a week
// or a day, forward or back; the date itself when the result would leave the range.
Date calendar_step(CalendarMode mode, Date date, bool forward);

// "Месяц" / "Month", "Неделя" / "Week", "День" / "Day".
const char* calendar_mode_label(CalendarMode mode);

// The modes with their labels, in the given order.
std::array<std::pair<CalendarMode, const char*>, 3> calendar_mode_options(const std::array<CalendarMode, 3>& modes);

}  // namespace planner::workspace

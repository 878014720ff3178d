#pragma once
// What the habit grid shows, as plain values: the day header's cells, a day's mark and its
// tooltip, and the statistics of one habit.

#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/habit.h"
#include "workspace/components/body_containers.h"

namespace planner::workspace {

enum class DayTint : std::uint8_t { None, Weekend, Today };

struct HabitHeaderCell {
  Date day;
  std::string day_text;      // the day of the month
  std::string weekday_text;  // the short weekday name
  DayTint tint = DayTint::None;

  bool operator==(const HabitHeaderCell&) const = default;
};

// One cell per day of the layout, oldest first: today in the accent tint, Saturday and
// Sunday (when not today) in the second background.
std::vector<HabitHeaderCell> habit_header_cells(const HabitsLayout& layout, Date today);

enum class HabitMark : std::uint8_t { Unmarked, Done, Partial };

// Partial when the day is in `partial` (a partly done day is in both sets), else done when
// it is in `dates`.
HabitMark habit_mark(const Habit& habit, Date day);
// "Done", "Partial" or "Unmarked".
const char* habit_mark_label(HabitMark mark);
// "14 December · Done".
std::string habit_cell_tooltip(const Habit& habit, Date day);

struct HabitStatistics {
  std::uint64_t current_streak = 0;
  std::uint64_t longest_streak = 0;
  std::uint64_t total = 0;       // the days in `dates`
  std::uint32_t month_rate = 0;  // from the 1st of today's month through today
  std::uint32_t week_rate = 0;   // from the Monday of today's week
  std::uint32_t year_rate = 0;   // from the 1st of January

  bool operator==(const HabitStatistics&) const = default;
};

HabitStatistics habit_statistics(const Habit& habit, Date today);
// "Week · {}%    Year · {}%".
std::string habit_rates_line(const HabitStatistics& statistics);

}  // namespace planner::workspace

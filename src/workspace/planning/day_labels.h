#pragma once
// Friendly labels of days and task dates ("Today, 14 December", "Wed · 16 December",
// "05.03"), in the current language.

#include <cstdint>
#include <string>

#include "base/date.h"
#include "model/task.h"

namespace planner::workspace {

// The genitive month name ("мая" / "May" for 5); empty outside 1..12.
const char* month_name_genitive(std::uint32_t month);

// The day of the month without a leading zero and the genitive month: "14 December".
std::string day_month_label(Date date);

// "Today, …" for today, "Tomorrow, …" for its successor, otherwise the short weekday and
// " · ", each followed by day_month_label.
std::string day_label(Date today, Date date);

// "%d.%m": "05.03".
std::string short_date_label(Date date);

// day_label of the task's start, or "No date" without one; a time of day is appended as
// " · HH:MM".
std::string task_date_label(Date today, const Task& task);

// What a day tab of the narrow planner reports to accessibility tools: the weekday name and
// the short date ("Mon 14.12"), with its enabled and selected state.
struct DayTabInfo {
  std::string label;
  bool enabled = true;
  bool selected = false;

  bool operator==(const DayTabInfo&) const = default;
};
DayTabInfo day_tab_accessible_info(bool enabled, bool selected, Date date, const std::string& weekday_name);

}  // namespace planner::workspace

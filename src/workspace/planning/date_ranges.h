#pragma once
// Runs of consecutive dates: a calendar period, the habit grid's columns, the narrow
// planner's six-day pages.

#include <cstdint>
#include <vector>

#include "base/date.h"

namespace planner::workspace {

// first + i days for each i in [begin, end), in order, leaving out the dates outside the
// representable range.
std::vector<Date> calendar_period_dates(Date first, std::int64_t begin, std::int64_t end);
// The habit grid's columns: the same rule, whose offsets never leave the range in practice.
inline std::vector<Date> dates_from_offsets(Date first, std::int64_t begin, std::int64_t end) {
  return calendar_period_dates(first, begin, end);
}

// The first day of the six-day page that holds `day`, pages counted from `anchor` in both
// directions; the earliest representable date when that day lies before the range.
Date six_day_page_start(Date day, Date anchor);

}  // namespace planner::workspace

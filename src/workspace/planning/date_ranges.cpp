/*
 * Lists consecutive dates and finds the start of a six-day page.
 */
#include "workspace/planning/date_ranges.h"

namespace planner::workspace {

std::vector<Date> calendar_period_dates(Date first, std::int64_t begin, std::int64_t end) {
  std::vector<Date> dates;
  for (std::int64_t offset = begin; offset < end; ++offset)
    if (const auto date = first.plus_days(offset)) dates.push_back(*date);
  return dates;
}

Date six_day_page_start(Date day, Date anchor) {
  const std::int64_t distance = day.days_since_epoch() - anchor.days_since_epoch();
  // In C++ the remainder takes the sign of the distance, hence the + 6: one day before the anchor
  // gives (-1 + 6) % 6 = 5, the last day of the previous page.
  const std::int64_t into_page = (distance % 6 + 6) % 6;
  return day.plus_days(-into_page).value_or(Date::earliest());
}

}  // namespace planner::workspace

#include "model/recurrence/occurrences.h"

namespace planner {

std::uint32_t effective_interval(const RepeatRule&) { return 1; }
Date clamp_to_repeat_end(const RepeatEnd&, Date date) { return date; }
Date last_day_of_month(Date date) { return date; }
std::uint32_t period_index(const RepeatSchedule&, Date) { return 0; }
std::vector<Date> dates_in_period(const RepeatSchedule&, std::uint32_t) { return {}; }
std::vector<Date> weekly_dates(Date, const std::array<bool, 7>&) { return {}; }
std::optional<Date> resolve_calendar_day(Date, bool, const RepeatSchedule&, const CalendarDay&) { return {}; }
std::vector<Date> calendar_days_in_month(Date, bool, const RepeatSchedule&) { return {}; }
OccurrenceIter occurrence_iter_new(const RepeatSchedule& schedule, Date window_start, Date window_end) {
  OccurrenceIter iter{schedule, window_start, window_end, {}, 0, 0, false, {}, 0, kOtherEmptyPeriodLimit, 0, false};
  return iter;
}
std::optional<Date> occurrence_iter_next(OccurrenceIter&) { return {}; }
std::vector<Date> collect_occurrences(OccurrenceIter&, std::size_t) { return {}; }
std::vector<Date> after_completion_preview(const RepeatRule&, Date, std::size_t) { return {}; }
std::vector<Date> task_occurrences(const RepeatRule&, Repeat, Date, Date) { return {}; }

}  // namespace planner

#pragma once
// Occurrence dates of a repeat rule: period arithmetic, the dates of one period, the lazy walk
// over a schedule's occurrences, and the short preview the task editor shows.
// Nothing here fails: arithmetic that leaves the representable date range makes the affected
// date or period empty.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/date.h"
#include "model/recurrence/repeat_rule.h"
#include "model/task_kinds.h"

namespace planner {

// The largest interval a rule acts with, in days, weeks, months or years.
inline constexpr std::uint32_t kMaxEffectiveInterval = 100;
// A count end above this acts as this.
inline constexpr std::uint32_t kMaxRepeatCount = 9999;
// A walk gives up after this many consecutive periods without any date.
inline constexpr std::uint32_t kMonthlyEmptyPeriodLimit = 4800;
inline constexpr std::uint32_t kYearlyEmptyPeriodLimit = 400;
inline constexpr std::uint32_t kOtherEmptyPeriodLimit = 1;
// The editor's preview shows at most this many dates.
inline constexpr std::size_t kPreviewDateCount = 3;

// A rule bound to its series. The rule is borrowed and must outlive the schedule.
// Kinds Never and AfterCompletion have no periods.
struct RepeatSchedule {
  const RepeatRule& rule;
  Date start;  // the series start: the start date of the repeat template
  Repeat kind = Repeat::Never;
};

// One walk over a schedule's occurrences inside a window. Holds one period's dates at a time;
// the schedule's rule is borrowed. Create with occurrence_iter_new, advance with
// occurrence_iter_next until it returns none.
struct OccurrenceIter {
  RepeatSchedule schedule;
  Date window_start;
  Date window_end;                         // inclusive, already clamped to a date end
  std::optional<std::uint32_t> remaining;  // absent: unbounded
  std::uint32_t next_period = 0;
  std::uint32_t last_period = 0;
  bool periods_used_up = false;
  std::vector<Date> current;  // the current period's dates
  std::size_t position = 0;   // the next unread entry of `current`
  std::uint32_t empty_period_limit = kOtherEmptyPeriodLimit;
  std::uint32_t empty_periods = 0;  // consecutive periods without a date so far
  bool over = false;                // once over, the walk yields nothing more
};

// Whole days from `from` to `to` (negative when `to` is earlier).
inline std::int64_t days_between(Date from, Date to) { return to.days_since_epoch() - from.days_since_epoch(); }

// 1 when the rule's interval is 0, else the interval capped at 100.
std::uint32_t effective_interval(const RepeatRule& rule);
// For a date end, the earlier of `date` and the end; otherwise `date` unchanged.
Date clamp_to_repeat_end(const RepeatEnd& end, Date date);
// The last day of the date's month.
Date last_day_of_month(Date date);
// The number of the period that holds `date`; a date before the series start counts as the start.
std::uint32_t period_index(const RepeatSchedule& schedule, Date date);
// The dates the rule gives in period `period`, ascending, without duplicates; may be empty.
// A weekly first period may hold days before the series start (the walk drops them).
std::vector<Date> dates_in_period(const RepeatSchedule& schedule, std::uint32_t period);
// Monday + i for every flagged i (Monday first), leaving out dates outside the range.
std::vector<Date> weekly_dates(Date monday, const std::array<bool, 7>& flags);
// The date of one calendar day in the month (monthly) or the year (yearly) of a period whose
// month starts on `month_start`; none when that day does not exist there.
std::optional<Date> resolve_calendar_day(Date month_start, bool yearly, const RepeatSchedule& schedule,
                                         const CalendarDay& calendar_day);
// resolve_calendar_day of every calendar day of the rule, in stored order, keeping those that exist.
std::vector<Date> calendar_days_in_month(Date month_start, bool yearly, const RepeatSchedule& schedule);

// A walk over the schedule's occurrences from `window_start` to `window_end` (inclusive).
// A count end counts every occurrence from the series start, also those before the window.
OccurrenceIter occurrence_iter_new(const RepeatSchedule& schedule, Date window_start, Date window_end);
// The next occurrence in the window, or none when the walk is over (and none ever after).
std::optional<Date> occurrence_iter_next(OccurrenceIter& iter);
// Up to `limit` further dates of the walk, in order.
std::vector<Date> collect_occurrences(OccurrenceIter& iter, std::size_t limit = kPreviewDateCount);

// Up to `n` dates from `start`, stepped by the rule's effective interval in days, stopping after
// a date end and at the end of the representable range.
std::vector<Date> after_completion_preview(const RepeatRule& rule, Date start, std::size_t n);
// The editor's preview: at most three dates of the schedule (rule, kind, series start) on or
// after `from` (after-completion rules ignore `from` and list from the series start).
std::vector<Date> task_occurrences(const RepeatRule& rule, Repeat kind, Date start, Date from);

}  // namespace planner

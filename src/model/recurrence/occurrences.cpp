/*
 * Works out the dates of a repeat rule by numbering periods from the series start. period_index
 * turns a date into a period number, dates_in_period turns a number into that period's dates, and
 * the walk steps through the numbers and filters the dates. The walk keeps its state in an
 * OccurrenceIter, which occurrence_iter_new must set up and each occurrence_iter_next call
 * changes. After-completion rules have no periods and are listed by plain day steps.
 */
#include "model/recurrence/occurrences.h"

#include <algorithm>

#include "base/check.h"

namespace planner {

namespace {

// Callers take the year from an existing Date and keep the month in 1..12; the check relies on
// both.
Date first_of_month(std::int32_t year, std::uint32_t month) {
  const std::optional<Date> first = Date::from_ymd(year, month, 1);
  PLANNER_CHECK(first.has_value(), "every month has a first day");
  return *first;
}

// Monday-based week dates from a Monday given as a day number, which may itself lie outside
// the representable range (the week of the earliest date starts before it).
std::vector<Date> weekly_dates_from(std::int64_t monday, const std::array<bool, 7>& flags) {
  std::vector<Date> dates;
  for (std::int64_t i = 0; i < 7; ++i) {
    if (!flags[static_cast<std::size_t>(i)]) continue;
    if (const std::optional<Date> date = Date::from_days_since_epoch(monday + i)) dates.push_back(*date);
  }
  return dates;
}

// Monthly and yearly rules can have gaps, such as day 30 in February or 29 February in a common
// year, so many empty periods are allowed. A daily period is empty only outside the date range, so
// one ends the walk.
std::uint32_t empty_period_limit(Repeat kind) {
  switch (kind) {
    case Repeat::Monthly:
      return kMonthlyEmptyPeriodLimit;
    case Repeat::Yearly:
      return kYearlyEmptyPeriodLimit;
    default:
      return kOtherEmptyPeriodLimit;
  }
}

}  // namespace

std::uint32_t effective_interval(const RepeatRule& rule) {
  // Also keeps period_index from dividing by zero.
  if (rule.interval == 0) return 1;
  return std::min(rule.interval, kMaxEffectiveInterval);
}

Date clamp_to_repeat_end(const RepeatEnd& end, Date date) {
  if (const RepeatEnd::OnDate* on = end.as_date()) return std::min(date, on->date);
  return date;
}

Date last_day_of_month(Date date) { return Date::ymd(date.year(), date.month(), date.days_in_month()); }

std::uint32_t period_index(const RepeatSchedule& schedule, Date date) {
  const Date start = schedule.start;
  // Keeps the index from going negative for a date before the series.
  const Date d = std::max(date, start);
  const std::int64_t interval = effective_interval(schedule.rule);
  std::int64_t index = 0;
  switch (schedule.kind) {
    case Repeat::Daily:
      index = days_between(start, d) / interval;
      break;
    case Repeat::Weekly:
      // Adding the start's weekday (Monday is 0) counts from the Monday of the start's week. From
      // a Wednesday to the next Monday is 5 days: (5 + 2) / 7 = 1, a new week, where 5 / 7 would
      // give 0.
      index = (days_between(start, d) + start.weekday()) / 7 / interval;
      break;
    case Repeat::Monthly:
      // Only calendar months count, not days: 31 January to 1 February is one month. December to
      // January gives 12 + 1 - 12 = 1.
      index = ((static_cast<std::int64_t>(d.year()) - start.year()) * 12 + d.month() - start.month()) / interval;
      break;
    case Repeat::Yearly:
      index = (static_cast<std::int64_t>(d.year()) - start.year()) / interval;
      break;
    // The index stays 0 and dates_in_period gives nothing for these kinds, so a walk ends at once.
    case Repeat::Never:
    case Repeat::AfterCompletion:
      break;
  }
  // The date range spans fewer than 2^25 days, so every period number fits.
  return static_cast<std::uint32_t>(index);
}

std::vector<Date> dates_in_period(const RepeatSchedule& schedule, std::uint32_t period) {
  const Date start = schedule.start;
  // Computed in 64 bits: a product that wrapped would revisit earlier periods.
  const std::int64_t step = static_cast<std::int64_t>(period) * effective_interval(schedule.rule);
  switch (schedule.kind) {
    case Repeat::Never:
    case Repeat::AfterCompletion:
      return {};
    case Repeat::Daily: {
      const std::optional<Date> date = start.plus_days(step);
      if (!date) return {};
      return {*date};
    }
    case Repeat::Weekly: {
      std::array<bool, 7> flags = schedule.rule.weekdays;
      // A rule with no weekday chosen repeats on the weekday of the start.
      if (std::none_of(flags.begin(), flags.end(), [](bool f) { return f; })) flags[start.weekday()] = true;
      const std::int64_t first_monday = start.days_since_epoch() - start.weekday();
      return weekly_dates_from(first_monday + 7 * step, flags);
    }
    case Repeat::Monthly:
    case Repeat::Yearly:
      break;
  }
  const bool yearly = schedule.kind == Repeat::Yearly;
  // Steps from the first of the month, a day that every month has, and fits the day afterwards. A
  // start on 31 January thus gives 28 or 29 February and then 31 March again.
  const std::optional<Date> month_start =
      first_of_month(start.year(), start.month()).plus_months(yearly ? 12 * step : step);
  if (!month_start) return {};
  if (schedule.rule.calendar_days.empty()) {
    const std::uint32_t day = std::min(start.day(), month_start->days_in_month());
    return {Date::ymd(month_start->year(), month_start->month(), day)};
  }
  std::vector<Date> dates = calendar_days_in_month(*month_start, yearly, schedule);
  std::sort(dates.begin(), dates.end());
  // Two calendar days can meet on one date: 30 and 31 both give 30 April. Left in, the duplicate
  // would be returned twice and use up a count end twice.
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  return dates;
}

std::vector<Date> weekly_dates(Date monday, const std::array<bool, 7>& flags) {
  return weekly_dates_from(monday.days_since_epoch(), flags);
}

std::optional<Date> resolve_calendar_day(Date month_start, bool yearly, const RepeatSchedule& schedule,
                                         const CalendarDay& calendar_day) {
  // A monthly rule ignores the calendar day's own month. A yearly one uses it, or the start's
  // month when it has none.
  const std::uint32_t month = yearly ? calendar_day.month.value_or(schedule.start.month()) : month_start.month();
  if (month == 0 || month > 12) return std::nullopt;
  const std::int32_t year = month_start.year();
  const Date first = first_of_month(year, month);
  const std::uint32_t length = first.days_in_month();
  PLANNER_CHECK(length >= 28, "every month has at least 28 days");

  if (const MonthPattern::Day* day = calendar_day.pattern.as_day()) {
    // Day 31 stands for the last day of any month, while day 30 simply does not exist in February.
    if (day->day == 31) return Date::ymd(year, month, length);
    if (day->day == 0 || day->day > length) return std::nullopt;
    return Date::ymd(year, month, day->day);
  }
  const MonthPattern::Weekday& pattern = *calendar_day.pattern.as_weekday();
  // Keeps the weekday in 0..6, so the unsigned subtractions below cannot wrap.
  const std::uint32_t weekday = pattern.weekday % 7;
  if (pattern.week == MonthWeek::Last) {
    const std::uint32_t last_weekday = Date::ymd(year, month, length).weekday();
    // Goes back from the last day. If day 30 is a Wednesday (2) and Friday (4) is wanted, (2 + 7 -
    // 4) % 7 = 5 gives day 25.
    return Date::ymd(year, month, length - (last_weekday + 7 - weekday) % 7);
  }
  const std::uint32_t offset = (weekday + 7 - first.weekday()) % 7;
  // If the month starts on a Thursday (3) and Monday (0) is wanted, the offset is 4, so week value
  // 0 gives day 5. Week value 3 gives at most 1 + 21 + 6 = 28, which every month has.
  return Date::ymd(year, month, 1 + 7 * static_cast<std::uint32_t>(pattern.week) + offset);
}

std::vector<Date> calendar_days_in_month(Date month_start, bool yearly, const RepeatSchedule& schedule) {
  std::vector<Date> dates;
  for (const CalendarDay& calendar_day : schedule.rule.calendar_days)
    if (const std::optional<Date> date = resolve_calendar_day(month_start, yearly, schedule, calendar_day))
      dates.push_back(*date);
  return dates;
}

OccurrenceIter occurrence_iter_new(const RepeatSchedule& schedule, Date window_start, Date window_end) {
  const RepeatEnd& end = schedule.rule.end;
  const RepeatEnd::Count* count = end.as_count();
  const Date clamped_end = clamp_to_repeat_end(end, window_end);
  OccurrenceIter iter{schedule, window_start, clamped_end, {}, 0, 0, false, {}, 0, kOtherEmptyPeriodLimit, 0, false};
  if (count) iter.remaining = std::min(count->count, kMaxRepeatCount);
  // A count end walks from the series start so that every earlier occurrence is counted.
  iter.next_period = count ? 0 : period_index(schedule, window_start);
  iter.last_period = period_index(schedule, clamped_end);
  // When the window opens after the repeat end, the first period can already lie past the last.
  // The walk stops only on equality, so this case must be caught here.
  iter.periods_used_up = iter.next_period > iter.last_period;
  iter.empty_period_limit = empty_period_limit(schedule.kind);
  return iter;
}

std::optional<Date> occurrence_iter_next(OccurrenceIter& iter) {
  while (!iter.over) {
    if (iter.remaining == 0u) break;
    if (iter.position < iter.current.size()) {
      const Date date = iter.current[iter.position++];
      // Dropped before counting: days of the first week that precede the start do not use up the
      // count.
      if (date < iter.schedule.start) continue;
      // Counted before the window test. With a count of 3, daily from 1 May and a window from 3
      // May, the first two days use up two and only 3 May is returned.
      if (iter.remaining) --*iter.remaining;
      if (iter.window_start <= date && date <= iter.window_end) return date;
      if (iter.remaining == 0u) break;
      continue;
    }
    if (iter.periods_used_up) break;
    std::vector<Date> dates = dates_in_period(iter.schedule, iter.next_period);
    // Tested before the increment, so next_period never passes last_period.
    if (iter.next_period == iter.last_period)
      iter.periods_used_up = true;
    else
      ++iter.next_period;
    // Any period with a date resets the run, even if the window then rejects that date.
    iter.empty_periods = dates.empty() ? iter.empty_periods + 1 : 0;
    if (iter.empty_periods >= iter.empty_period_limit) break;
    iter.current = std::move(dates);
    iter.position = 0;
  }
  // Makes the end permanent: later calls skip the loop and return none.
  iter.over = true;
  iter.current.clear();
  return std::nullopt;
}

std::vector<Date> collect_occurrences(OccurrenceIter& iter, std::size_t limit) {
  std::vector<Date> dates;
  // The limit is tested before advancing, so no occurrence is taken from the walk and lost.
  while (dates.size() < limit) {
    const std::optional<Date> date = occurrence_iter_next(iter);
    if (!date) break;
    dates.push_back(*date);
  }
  return dates;
}

std::vector<Date> after_completion_preview(const RepeatRule& rule, Date start, std::size_t n) {
  const RepeatEnd::OnDate* end = rule.end.as_date();
  const std::int64_t interval = effective_interval(rule);
  std::vector<Date> dates;
  std::optional<Date> date = start;
  while (date && dates.size() < n) {
    // The end date itself is still listed.
    if (end && *date > end->date) break;
    dates.push_back(*date);
    // Assumes each occurrence is completed on its own date: interval 3 from 1 May gives 1, 4 and 7
    // May. Past the last representable date the result is absent and the loop ends.
    date = date->plus_days(interval);
  }
  return dates;
}

std::vector<Date> task_occurrences(const RepeatRule& rule, Repeat kind, Date start, Date from) {
  if (kind == Repeat::AfterCompletion) {
    std::size_t n = kPreviewDateCount;
    // The count is applied here because after_completion_preview looks only at a date end.
    if (const RepeatEnd::Count* count = rule.end.as_count()) n = std::min<std::size_t>(count->count, n);
    return after_completion_preview(rule, start, n);
  }
  const RepeatSchedule schedule{rule, start, kind};
  // The window is open to the latest date, so the preview limit, the rule's own end or a run of
  // empty periods normally stops the walk.
  OccurrenceIter iter = occurrence_iter_new(schedule, from, Date::latest());
  return collect_occurrences(iter, kPreviewDateCount);
}

}  // namespace planner

/*
 * Works out the dates a calendar shows and the names it shows them under. A month grid is built
 * from week_start, so weeks begin on Monday in both the month and the week mode. Steps and week
 * starts that would leave the range of dates fall back to a valid date, so callers need not handle
 * a missing one.
 */
#include "workspace/planning/calendar_dates.h"

#include "model/language.h"

namespace planner::workspace {

const char* month_name(std::uint32_t month) {
  static constexpr const char* kRussian[12] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                               "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
  static constexpr const char* kEnglish[12] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
  // Checked before the subtraction, because month is unsigned and 0 - 1 would wrap to a huge
  // index.
  if (month < 1 || month > 12) return "";
  return bilingual(kRussian[month - 1], kEnglish[month - 1]);
}

Date week_start(Date date) {
  // weekday() counts from Monday as 0, so a Sunday goes back six days: 20 December 2026 gives the
  // 14th.
  return date.plus_days(-static_cast<std::int64_t>(date.weekday())).value_or(Date::earliest());
}

CalendarGrid month_grid_first_day(CalendarMode mode, Date anchor) {
  switch (mode) {
    case CalendarMode::Week:
      return {1, week_start(anchor), 7};
    case CalendarMode::Day:
      return {1, anchor, 1};
    case CalendarMode::Month:
      break;
  }
  const Date first_of_month = Date::ymd(anchor.year(), anchor.month(), 1);
  const Date last_of_month = Date::ymd(anchor.year(), anchor.month(), anchor.days_in_month());
  const Date first_day = week_start(first_of_month);
  // Rounds down to full weeks; the 1 added below counts the week that holds the last day. For
  // March 2026 the grid starts on 23 February, 36 days before the 31st: 36 / 7 is 5, so 6 rows.
  const auto weeks = (last_of_month.days_since_epoch() - first_day.days_since_epoch()) / 7;
  return {static_cast<std::uint32_t>(weeks) + 1, first_day, 7};
}

Date calendar_step(CalendarMode mode, Date date, bool forward) {
  const std::int64_t sign = forward ? 1 : -1;
  switch (mode) {
    case CalendarMode::Month:
      // Clamping means that steps do not always undo each other: 31 March goes forward to 30
      // April, and back from there to 30 March.
      return date.plus_months(sign).value_or(date);
    case CalendarMode::Week:
      return date.plus_days(7 * sign).value_or(date);
    case CalendarMode::Day:
      return date.plus_days(sign).value_or(date);
  }
  return date;
}

const char* calendar_mode_label(CalendarMode mode) {
  switch (mode) {
    case CalendarMode::Month:
      return bilingual("Месяц", "Month");
    case CalendarMode::Week:
      return bilingual("Неделя", "Week");
    case CalendarMode::Day:
      return bilingual("День", "Day");
  }
  return "";
}

std::array<std::pair<CalendarMode, const char*>, 3> calendar_mode_options(const std::array<CalendarMode, 3>& modes) {
  return {{{modes[0], calendar_mode_label(modes[0])},
           {modes[1], calendar_mode_label(modes[1])},
           {modes[2], calendar_mode_label(modes[2])}}};
}

}  // namespace planner::workspace

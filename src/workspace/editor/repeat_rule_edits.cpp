/*
 * Holds the rules for editing a repeat rule, apart from any drawing. Functions that work out what
 * to show, such as default_calendar_day and shown_weekdays, fill gaps in a rule from a reference
 * date without storing anything. The editing functions start from those same values, so what was
 * merely shown becomes stored once the user builds on it. repeat_preview works on a copy of the
 * rule and reads its dates from the draft's texts.
 */
#include "workspace/editor/repeat_rule_edits.h"

#include <algorithm>

#include "model/language.h"
#include "model/recurrence/occurrences.h"
#include "workspace/app/draft_text_forms.h"

namespace planner::workspace {

namespace {

constexpr std::uint32_t kJanuary = 1;

// Gives day 1 of the month, and 1 January for a yearly rule; other kinds leave the month unset.
CalendarDay first_of(Repeat kind) {
  CalendarDay day{MonthPattern::day(1), std::nullopt};
  if (kind == Repeat::Yearly) day.month = kJanuary;
  return day;
}

bool uses_calendar_days(Repeat kind) { return kind == Repeat::Monthly || kind == Repeat::Yearly; }

}  // namespace

// An empty or half-typed start date falls back to `today`, so callers always have a date to take
// defaults from.
Date repeat_reference_date(const TaskDraft& draft, Date today) {
  return read_draft_date(draft.start_text).value_or(today);
}

// Choosing the current kind again changes nothing, which protects the days already entered. A
// switch to Monthly or Yearly replaces the list with one entry, as monthly entries carry no month
// and yearly ones do; a switch to another kind leaves the list alone.
void set_repeat_kind(Task& task, Repeat kind) {
  if (kind == task.repeat) return;
  if (uses_calendar_days(kind)) task.repeat_rule.calendar_days = {first_of(kind)};
  task.repeat = kind;
}

const char* repeat_interval_label(Repeat kind) {
  switch (kind) {
    case Repeat::Daily:
      return bilingual("Интервал в днях", "Repeat every N days");
    case Repeat::Weekly:
      return bilingual("Интервал в неделях", "Repeat every N weeks");
    case Repeat::Monthly:
      return bilingual("Интервал в месяцах", "Repeat every N months");
    case Repeat::Yearly:
      return bilingual("Интервал в годах", "Repeat every N years");
    case Repeat::AfterCompletion:
      return bilingual("Дней после выполнения", "Days after completion");
    case Repeat::Never:
      break;
  }
  return "";
}

// For a reference of 7 March this is day 7 for a monthly rule, and day 7 with month 3 for a yearly
// one.
CalendarDay default_calendar_day(Repeat kind, Date reference) {
  CalendarDay day{MonthPattern::day(reference.day()), std::nullopt};
  if (kind == Repeat::Yearly) day.month = reference.month();
  return day;
}

void add_calendar_day(RepeatRule& rule, Repeat kind, Date reference) {
  // An empty list is displayed as the default day, so that day is stored before the new one. With
  // a reference of 7 March a monthly rule goes from empty to days 7 and 1; without this step the
  // displayed 7 would vanish.
  if (rule.calendar_days.empty()) rule.calendar_days.push_back(default_calendar_day(kind, reference));
  rule.calendar_days.push_back(first_of(kind));
}

void choose_month_pattern(CalendarDay& day, bool weekday, Date reference) {
  // Keeps the chosen day or week when the pattern already has the requested kind.
  if (weekday == !day.pattern.is_day()) return;
  // The weekday comes from the reference date but the week is always First: 21 March 2025, a third
  // Friday, gives the first Friday.
  day.pattern =
      weekday ? MonthPattern::weekday(MonthWeek::First, reference.weekday()) : MonthPattern::day(reference.day());
}

std::array<bool, 7> shown_weekdays(const RepeatRule& rule, Date reference) {
  std::array<bool, 7> shown = rule.weekdays;
  // With no weekday stored, the reference date's weekday counts as on. Only the returned copy is
  // changed.
  if (std::none_of(shown.begin(), shown.end(), [](bool on) { return on; })) shown[reference.weekday()] = true;
  return shown;
}

// A weekday that is off can always be turned on; one that is on can be turned off only while
// another stays on.
bool weekday_toggle_enabled(const std::array<bool, 7>& shown, std::size_t day) {
  return !shown[day] || std::count(shown.begin(), shown.end(), true) > 1;
}

void click_weekday(RepeatRule& rule, Date reference, std::size_t day) {
  std::array<bool, 7> shown = shown_weekdays(rule, reference);
  if (!weekday_toggle_enabled(shown, day)) return;
  shown[day] = !shown[day];
  // Stores the whole displayed set, including a weekday that was only implied. With none stored
  // and a Friday reference, clicking Monday stores both Monday and Friday.
  rule.weekdays = shown;
}

RepeatEndChoice repeat_end_choice(const RepeatEnd& end) {
  if (end.as_count() != nullptr) return RepeatEndChoice::After;
  if (end.as_date() != nullptr) return RepeatEndChoice::OnDate;
  return RepeatEndChoice::Never;
}

void choose_repeat_end(TaskDraft& draft, RepeatEndChoice choice, Date reference) {
  RepeatEnd& end = draft.task.repeat_rule.end;
  switch (choice) {
    case RepeatEndChoice::Never:
      end = RepeatEnd::never();
      break;
    case RepeatEndChoice::After:
      // Choosing After again keeps the count the user has set.
      if (end.as_count() == nullptr) end = RepeatEnd::after(kDefaultRepeatCount);
      break;
    case RepeatEndChoice::OnDate:
      if (end.as_date() != nullptr) break;
      // Text left from an earlier date choice is kept, so it can differ from the reference date
      // put into `end` on the next line. The preview goes by the text.
      if (draft.repeat_end_text.empty()) draft.repeat_end_text = format_draft_date(reference);
      end = RepeatEnd::on(reference);
      break;
  }
}

// Returns nothing when the kind is Never, the start or a needed end date can't be read, or the
// rule yields no dates.
std::optional<RepeatPreview> repeat_preview(const TaskDraft& draft, Date today) {
  const Repeat kind = draft.task.repeat;
  if (kind == Repeat::Never) return std::nullopt;
  const std::optional<Date> start = read_draft_date(draft.start_text);
  if (!start) return std::nullopt;
  // A copy, so that putting the typed end date into the rule leaves the draft unchanged.
  RepeatRule rule = draft.task.repeat_rule;
  if (rule.end.as_date() != nullptr) {
    const std::optional<Date> until = read_draft_date(draft.repeat_end_text);
    if (!until) return std::nullopt;
    rule.end = RepeatEnd::on(*until);
  }
  std::vector<Date> dates = task_occurrences(rule, kind, *start, today);
  if (dates.empty()) return std::nullopt;
  const char* heading = kind == Repeat::AfterCompletion ? bilingual("При выполнении в срок", "If completed on schedule")
                                                        : bilingual("Ближайшие даты", "Upcoming dates");
  return RepeatPreview{heading, std::move(dates)};
}

std::string preview_dates_text(const std::vector<Date>& dates) {
  std::string text;
  for (const Date date : dates) {
    // The separator goes before each date but the first; an empty list gives an empty string.
    if (!text.empty()) text += ", ";
    text += format_draft_date(date);
  }
  return text;
}

}  // namespace planner::workspace

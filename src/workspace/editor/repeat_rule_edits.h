#pragma once
// What the Repeat section of the editor does to a draft, apart from drawing it: the kind
// change, the default calendar day and weekday, the end choice and the preview of the next
// dates. The defaults are computed afresh from the rule and the reference date every frame
// and reach the rule only through a user action.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/recurrence/repeat_rule.h"
#include "model/task_kinds.h"
#include "workspace/app/task_draft.h"

namespace planner::workspace {

// The date the section's defaults come from: the start the start text names, else today.
Date repeat_reference_date(const TaskDraft& draft, Date today);

// Sets the repeat kind. Entering Monthly or Yearly from another kind replaces the calendar
// days by day 1 (Monthly) or 1 January (Yearly); the rest of the rule stays as it was.
void set_repeat_kind(Task& task, Repeat kind);

// The label of the interval field for the kind ("Repeat every N weeks"); empty for Never.
const char* repeat_interval_label(Repeat kind);

// The row shown while the rule has no calendar day: the reference date's day of the month,
// in its month for Yearly.
CalendarDay default_calendar_day(Repeat kind, Date reference);

// "+ Add date": the shown default is stored first when the list is empty, then day 1 (of
// January for Yearly) is appended.
void add_calendar_day(RepeatRule& rule, Repeat kind, Date reference);

// The pattern picker: a day of the month or the First weekday, both from the reference date;
// choosing the current kind of pattern changes nothing.
void choose_month_pattern(CalendarDay& day, bool weekday, Date reference);

// The weekdays shown selected: the rule's, or the reference date's weekday when it has none.
std::array<bool, 7> shown_weekdays(const RepeatRule& rule, Date reference);
// A shown day can be switched off unless it is the only one selected.
bool weekday_toggle_enabled(const std::array<bool, 7>& shown, std::size_t day);
// A click on a weekday: flips it in the shown selection and stores the whole selection.
void click_weekday(RepeatRule& rule, Date reference, std::size_t day);

enum class RepeatEndChoice : std::uint8_t { Never, After, OnDate };
inline constexpr std::uint32_t kDefaultRepeatCount = 5;

// The end the rule has now.
RepeatEndChoice repeat_end_choice(const RepeatEnd& end);
// Never; After (a count of 5 unless it counts already); On date (unless it ends on a date:
// the end text, when empty, becomes the reference date, and so does the end).
void choose_repeat_end(TaskDraft& draft, RepeatEndChoice choice, Date reference);

struct RepeatPreview {
  // "If completed on schedule" for AfterCompletion, "Upcoming dates" otherwise.
  std::string heading;
  std::vector<Date> dates;

  bool operator==(const RepeatPreview&) const = default;
};

// The next dates of the rule for the start text's date on `today`: at most three, none (and
// no preview) without a readable start, with a date end whose text is blank or unreadable,
// or when the rule yields nothing.
std::optional<RepeatPreview> repeat_preview(const TaskDraft& draft, Date today);

// The dates as "%d.%m.%Y" joined by ", ".
std::string preview_dates_text(const std::vector<Date>& dates);

}  // namespace planner::workspace

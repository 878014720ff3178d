/*
 * Turns an editor draft into a task by working on a copy of the draft's task: the texts are parsed
 * into it one after another, and the first failure returns at once. The dates come early because
 * the event, reminder and repeat checks read the parsed values. The repeat part is left to
 * check_repetition, which edits the same copy. Tags and checklist cannot fail, so they are filled
 * in last.
 */
#include "workspace/components/draft_validation.h"

#include <algorithm>

#include "base/text.h"
#include "model/dates_in_order.h"
#include "model/quick_entry.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/planning/list_edits.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

namespace {

Err<DraftError> failure(DraftProblem problem) { return err(DraftError::of(problem)); }

// A repeat starting before today is allowed only for a task that already repeated and
// keeps the start it had.
bool past_start_allowed(const TaskDraft& draft, Date start) {
  // Compares the parsed start with the one still held in draft.task: with 2025-02-05 there, the
  // text 12.02.2025 counts as moved and gets no allowance.
  return draft.initial_repeat != Repeat::Never && draft.task.start && *draft.task.start == start;
}

// Leaves in the rule only what the repeat kind uses.
void clean_rule_for_kind(Task& task) {
  RepeatRule& rule = task.repeat_rule;
  if (task.repeat != Repeat::Weekly) rule.weekdays = {};
  switch (task.repeat) {
    case Repeat::Daily:
    case Repeat::Weekly:
      rule.calendar_days.clear();
      break;
    case Repeat::Monthly:
      // Monthly keeps the calendar days but not their months: day 15 with month 6 becomes day 15
      // with no month.
      for (CalendarDay& day : rule.calendar_days) day.month.reset();
      break;
    case Repeat::AfterCompletion:
      rule.calendar_days.clear();
      task.repeat_after_completion = false;
      break;
    case Repeat::Yearly:
    case Repeat::Never:
      break;
  }
}

// Steps 10.1 to 10.4: a repetition whose start date is set.
Status<DraftError> check_repetition(const TaskDraft& draft, Task& task, Date today) {
  // The caller has already refused a repeat without a start, in either the reminder or the repeat
  // branch, so the value is present.
  const Date start = *task.start;
  if (start < today && !past_start_allowed(draft, start)) return failure(DraftProblem::RepeatStartsInPast);
  // The date stored in the rule only says that the repeat ends on a date; the text supplies the
  // actual day and replaces it.
  if (task.repeat_rule.end.as_date()) {
    if (!trimmed_non_empty(draft.repeat_end_text)) return failure(DraftProblem::NoRepeatEndDate);
    const auto end = read_draft_date(draft.repeat_end_text);
    if (!end) return failure(DraftProblem::BadDate);
    if (*end < start) return failure(DraftProblem::RepeatEndsBeforeStart);
    task.repeat_rule.end = RepeatEnd::on(*end);
  }
  // Must come before the occurrence check, so that leftovers of another kind have no say in it.
  clean_rule_for_kind(task);
  if (!task.repeat_has_occurrence()) return failure(DraftProblem::NoOccurrences);
  return Unit{};
}

}  // namespace

std::vector<std::string> read_tags_text(std::string_view text) {
  std::vector<std::string> tags;
  std::size_t piece_start = 0;
  // With <=, an empty text or a trailing comma gives one last empty piece, dropped below. For
  // "a,b" piece_start goes 0, 2, 4 and the loop ends, since a missing comma counts as the text's
  // end.
  while (piece_start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', piece_start), text.size());
    std::string piece = trim_unicode(text.substr(piece_start, comma - piece_start));
    const std::size_t hashes = piece.find_first_not_of('#');
    piece.erase(0, hashes == std::string::npos ? piece.size() : hashes);
    std::string tag = to_unicode_lower(trim_unicode(piece));
    if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
    piece_start = comma + 1;
  }
  return tags;
}

Result<Task, DraftError> validate_editor_draft(const TaskDraft& draft, Date today) {
  Task task = draft.task;

  auto title = trimmed_non_empty(task.title);
  if (!title) return failure(DraftProblem::BlankTitle);
  // A title too long to edit is only shown by its field, so it is saved as the plan holds it.
  if (task.title.size() <= kLongestEditedText) task.title = std::move(*title);

  auto start = parse_draft_date(draft.start_text);
  if (!start) return err(std::move(start).error());
  auto due = parse_draft_date(draft.due_text);
  if (!due) return err(std::move(due).error());
  task.start = *start;
  task.due = *due;
  if (task.event && !task.start) return failure(DraftProblem::NoEventDate);
  if (!dates_in_order(task.start, task.due)) return failure(DraftProblem::DeadlineBeforeStart);

  // Cleared first, so a blank field means no time even if the copied task had one.
  task.time.reset();
  if (trimmed_non_empty(draft.time_text)) {
    task.time = read_draft_time(draft.time_text);
    if (!task.time) return failure(DraftProblem::BadTime);
  }

  task.estimate_minutes.reset();
  if (auto estimate_text = trimmed_non_empty(draft.estimate_text)) {
    task.estimate_minutes = read_minutes_text(*estimate_text);
    if (!task.estimate_minutes || *task.estimate_minutes == 0) return failure(DraftProblem::BadEstimate);
  }

  if (task.reminder) {
    if (!task.time || !task.start) return failure(DraftProblem::ReminderNeedsDateAndTime);
  } else if (task.repeat != Repeat::Never && !task.start) {
    return failure(DraftProblem::RepeatNeedsStart);
  }

  if (task.repeat == Repeat::Never) {
    // An occurrence of a series keeps the rule it carries, although it does not repeat itself.
    if (!task.series_date) {
      task.repeat_rule = RepeatRule{};
      task.repeat_after_completion = false;
    }
  } else if (auto repetition = check_repetition(draft, task, today); !repetition) {
    return err(std::move(repetition).error());
  }

  task.tags = read_tags_text(draft.tags_text);
  if (auto pending = trimmed_non_empty(draft.new_item_text)) task.checklist.push_back({std::move(*pending), false});
  drop_blank_checklist_items(task.checklist);
  return task;
}

}  // namespace planner::workspace

/*
 * Builds the editor's draft from a task and keeps the reminder in step with the start and time
 * texts. Callers that change those texts note draft_has_date_and_time first and pass it to
 * follow_reminder afterwards, as draft_set_time does.
 */
#include "workspace/app/task_draft.h"

#include "base/text.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

namespace {

std::string joined_tags(const std::vector<std::string>& tags) {
  std::string text;
  for (const std::string& tag : tags) {
    if (!text.empty()) text += ", ";
    text += tag;
  }
  return text;
}

}  // namespace

TaskDraft task_to_draft(Task task) {
  TaskDraft draft;
  if (task.start) draft.start_text = format_draft_date(*task.start);
  if (task.due) draft.due_text = format_draft_date(*task.due);
  if (task.time) draft.time_text = hours_minutes_text(*task.time);
  if (task.estimate_minutes) draft.estimate_text = std::to_string(*task.estimate_minutes);
  draft.tags_text = joined_tags(task.tags);
  if (const auto* end = task.repeat_rule.end.as_date()) draft.repeat_end_text = format_draft_date(end->date);
  draft.initial_repeat = task.repeat;
  if (task.event) draft.open_section = EditorSection::Dates;
  if (task.id != 0) {
    draft.origin = task;
    draft.base_version = task;
  }
  // Moved last, because the texts and copies above still read the task.
  draft.task = std::move(task);
  return draft;
}

void draft_set_time(TaskDraft& draft, std::optional<TimeOfDay> time) {
  // Must be taken before the text changes, or no flip could be seen. With a start date and no time
  // it is false; setting 09:30 makes the condition true and turns the reminder on.
  const bool before = draft_has_date_and_time(draft);
  draft.time_text = time ? hours_minutes_text(*time) : std::string();
  follow_reminder(draft, before);
}

bool draft_has_date_and_time(const TaskDraft& draft) {
  return trimmed_non_empty(draft.start_text) && trimmed_non_empty(draft.time_text);
}

void follow_reminder(TaskDraft& draft, bool had_date_and_time) {
  const bool has = draft_has_date_and_time(draft);
  if (has != had_date_and_time) draft.task.reminder = has;
}

}  // namespace planner::workspace

#pragma once
// One task or event of a plan.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/record_id.h"
#include "model/recurrence/repeat_rule.h"
#include "model/task_kinds.h"

namespace planner {

// The start and due dates of a task.
struct TaskDates {
  std::optional<Date> start;
  std::optional<Date> due;

  bool operator==(const TaskDates&) const = default;
};

struct ChecklistItem {
  std::string title;
  bool done = false;

  bool operator==(const ChecklistItem&) const = default;
};

// A task's role follows from its fields: an event (`event`), a repeat template
// (`repeat_template`), an occurrence (`series_id` and `series_date`), or a plain repeating
// task (a repeat kind, neither template nor occurrence). Links are identifiers and may name
// records that no longer exist.
struct Task {
  RecordId id = 0;
  std::string title;
  std::string description;
  std::optional<RecordId> project;
  std::vector<std::string> tags;
  std::vector<ChecklistItem> checklist;
  std::optional<Date> start;
  std::optional<Date> due;
  std::optional<TimeOfDay> time;
  std::optional<std::uint32_t> estimate_minutes;
  bool reminder = false;
  Repeat repeat = Repeat::Never;
  RepeatRule repeat_rule;
  std::optional<RecordId> series_id;
  std::optional<Date> series_date;
  bool repeat_template = false;
  bool repeat_after_completion = false;
  Priority priority = Priority::Normal;
  bool event = false;
  bool deferred = false;
  bool in_progress = false;
  std::optional<RecordId> custom_board_column;
  bool completed = false;
  std::optional<Date> completed_on;
  std::optional<Date> archived;
  std::optional<Date> trashed;
  std::uint32_t focus_sessions = 0;

  static constexpr std::size_t kFieldCount = 27;

  // Field-by-field over all 27 fields.
  bool operator==(const Task&) const = default;

  // Whether the task's repetition yields at least one date (false without a start).
  bool repeat_has_occurrence() const;

  // Makes `target` equal to `source`, reusing its storage.
  static void clone_into_vec(const std::vector<Task>& source, std::vector<Task>& target);

  // The new dates for dropping the task on day `target`, moving its due date (`by_due`) or
  // its start with the due date keeping its distance. Absent when the task is trashed,
  // archived, completed or a template, lacks the date being moved, would not change, or
  // would end with its due date before its start.
  std::optional<TaskDates> dates_moved_to(bool by_due, Date target) const;
};

}  // namespace planner

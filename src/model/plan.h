#pragma once
// The plan document: every record a profile keeps, and the operations that change it.
// Operations work in place on a plan held by the caller; none reads or writes a file.
// An operation that fails leaves the plan exactly as it was.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "base/result.h"
#include "model/board_column.h"
#include "model/habit.h"
#include "model/ids_exhausted.h"
#include "model/interface_settings.h"
#include "model/navigation/navigation_types.h"
#include "model/project.h"
#include "model/record_id.h"
#include "model/reminder.h"
#include "model/task.h"
#include "model/timer_settings.h"

namespace planner {

struct Plan {
  std::uint32_t version = 1;
  RecordId next_id = 1;
  std::optional<RecordId> local_id_floor;
  std::vector<Task> tasks;
  std::set<std::pair<RecordId, Date>> skipped_occurrences;
  std::map<RecordId, std::pair<Date, Date>> purged_series_completions;
  std::vector<Project> projects;
  std::vector<Habit> habits;
  std::vector<Reminder> reminders;
  std::vector<CustomBoardColumn> board_columns;
  std::vector<RecordId> board_order;
  std::map<Date, std::vector<RecordId>> day_order;
  TimeOfDay work_start = TimeOfDay::hms(9, 0);
  TimeOfDay work_end = TimeOfDay::hms(17, 0);
  TimerSettings timer;
  bool dark = true;
  Appearance appearance = Appearance::Nord;
  Language language = Language::System;
  Accent accent = Accent::Theme;
  InterfaceFont interface_font = InterfaceFont::Default;
  std::uint16_t interface_scale = 100;
  std::set<AppFeature> disabled_features;
  std::set<NavigationGroup> collapsed_navigation;
  NavigationOrder navigation_order;
  bool archive_immediately = true;

  static constexpr std::size_t kFieldCount = 25;

  bool operator==(const Plan&) const = default;

  Task* find_task(RecordId id);
  const Task* find_task(RecordId id) const;
  Project* find_project(RecordId id);
  const Project* find_project(RecordId id) const;
  Habit* find_habit(RecordId id);
  const Habit* find_habit(RecordId id) const;

  // --- Identifiers and record creation (ids.cpp) ---

  // A fresh identifier: the largest of next_id, one more than the largest reminder task_id
  // and local_id_floor; next_id then moves past it. IdsExhausted at 2^64-1, plan unchanged.
  Result<RecordId, IdsExhausted> allocate_id();
  // The next identifier allocate_id would hand out (whether or not it can).
  RecordId allocation_candidate() const;
  // Each appends the new record and returns its identifier, or IdsExhausted with the plan unchanged.
  Result<RecordId, IdsExhausted> add_task(std::string title, std::optional<RecordId> project, std::optional<Date> start,
                                          bool event);
  Result<RecordId, IdsExhausted> add_project(std::string name);
  // Under `parent` when a project has that identifier, else at top level.
  Result<RecordId, IdsExhausted> add_subproject(std::string name, RecordId parent);
  Result<RecordId, IdsExhausted> insert_project(std::string name, std::optional<RecordId> parent);
  Result<RecordId, IdsExhausted> add_habit(std::string name);
  Result<RecordId, IdsExhausted> add_board_column(std::string name);

  // --- Completion, trash and reminders ---

  // The desktop complete toggle: set_task_completed (model/completion.h) for a task that is
  // not an event. IdsExhausted (plan unchanged) when a successor or occurrence needs an
  // identifier that is not left.
  Status<IdsExhausted> complete_or_reopen(RecordId id, Date date, bool reopen);
  // Completes every open event whose moment has come (a timed event at its start time, an
  // all-day event from the day after its date), first collecting due reminders so that
  // these events still remind. True when anything changed; a completion that fails is
  // skipped and retried at the next call.
  bool complete_ended_events(DateTime now);
  // Whether complete_ended_events(now) finds an event to complete. The plan is not changed.
  bool has_ended_events(DateTime now) const;
  // The first moment after `now` at which complete_ended_events will complete a timed event
  // (an all-day event ends with its day), or none. The plan is not changed.
  std::optional<DateTime> next_timed_event_end(DateTime now) const;
  // Moves the task to the trash on `date`; a repeat template first loses its untouched
  // occurrences dated `date` or later.
  void trash_task(RecordId id, Date date);
  // Takes the task out of the trash (only the trash date is cleared), or else out of the
  // archive as an open task. A completed event outside the trash stays as it is.
  void restore_task(RecordId id);
  // Deletes a task that is in the trash, removes it from the board and day orders and
  // records a purged occurrence so that its series never generates it again.
  void purge_task(RecordId id);
  // Appends a reminder for every open task with a reminder, a start and a time whose moment
  // is at or before `now` and that has not come due for that moment yet. True when any was
  // appended.
  bool collect_due_reminders(DateTime now);
  // Whether collect_due_reminders(now) would append a reminder. The plan is not changed.
  bool has_due_reminders(DateTime now) const;
  // The (task, moment) pairs of the reminders that come due after `now`: exactly the
  // candidates collect_due_reminders(now) would leave, sorted, each once. The plan is not
  // changed.
  std::vector<ReminderMoment> future_reminder_moments(DateTime now) const;

  // --- Repeating series ---

  // Generates the pending occurrences of every active repeat template, up to 24 months and at
  // most 60 examined dates per template (after-completion templates: at most one at a time).
  // Occurrences of template `reuse_template` on a date of `reuse` get that identifier back
  // (the entry is taken out of `reuse`). Returns whether any occurrence was created, or
  // IdsExhausted with the plan unchanged.
  Result<bool, IdsExhausted> materialize_occurrences(Date today, RecordId reuse_template,
                                                     std::map<Date, RecordId>& reuse);
  // materialize_occurrences with nothing to reuse.
  Result<bool, IdsExhausted> refresh_occurrences(Date today);
  // Whether refresh_occurrences(today) would create an occurrence. The plan is not changed.
  bool occurrences_pending(Date today) const;
  // Removes the untouched occurrences dated `from` or later of the template `template_id`;
  // nothing when that names no template with a start.
  void prune_series_occurrences(RecordId template_id, Date from);

  // --- Task saving and the board ---

  // Stores an edited or new task (a new one gets a fresh identifier), decides whether it is
  // a repeat template, carries the edit to the template's untouched future occurrences and
  // generates pending occurrences. Returns the task's identifier, or IdsExhausted with the
  // plan exactly as it was.
  Result<RecordId, IdsExhausted> save_task(Task task, Date today);
  // The board's cards in board order: the user's order first (an identifier listed twice
  // counts at its first place), then unlisted cards by start, time, priority and identifier.
  std::vector<const Task*> tasks_in_board_order() const;
  // Moves card `task` into `column`, just before card `before` or at the end of the column.
  // Into Done completes the task (with the successor of a repeating task), out of Done
  // reopens it. Unchanged for a refused or empty move; OutOfIds, plan unchanged, when
  // completing needed an identifier that is not left.
  BoardMoveResult move_on_board(RecordId task, BoardColumn column, std::optional<RecordId> before, Date today);
  // Whether move_on_board would change anything (a move it refuses or one that leaves the
  // card where it is changes nothing).
  bool board_move_changes(RecordId task, BoardColumn column, std::optional<RecordId> before) const;
  // Removes the custom column; its open cards move to In progress.
  void remove_board_column(RecordId column);

  // --- Normalisation, replacement and comparison ---

  // This plan becomes `other`, except that the larger next_id and local_id_floor, this
  // device's interface settings (language, font, appearance, accent, scale, hidden features,
  // collapsed groups, navigation order) and this plan's reminders missing from `other`
  // survive (replace_plan.cpp). Cannot fail.
  void replace_with(Plan other);
  // Takes this device's interface settings (the ones replace_with keeps) from `device`.
  void copy_device_settings(const Plan& device);

  // --- Navigation and features ---

  // Shows (removes from disabled_features) or hides the feature (navigation/features.cpp).
  void set_feature_enabled(AppFeature feature, bool enabled);

  // --- Habits ---
};

}  // namespace planner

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

#include "model/board_column.h"
#include "model/date.h"
#include "model/habit.h"
#include "model/ids_exhausted.h"
#include "model/interface_settings.h"
#include "model/navigation/navigation_types.h"
#include "model/project.h"
#include "model/record_id.h"
#include "model/reminder.h"
#include "model/result.h"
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

  // --- Identifiers and record creation (ids.cpp) ---

  // A fresh identifier: the largest of next_id, one more than the largest reminder task_id
  // and local_id_floor; next_id then moves past it. IdsExhausted at 2^64-1, plan unchanged.
  Result<RecordId, IdsExhausted> allocate_id();
  // The next identifier allocate_id would hand out (whether or not it can).
  RecordId allocation_candidate() const;
  // Each appends the new record and returns its identifier, or IdsExhausted with the plan unchanged.
  Result<RecordId, IdsExhausted> add_task(std::string title, std::optional<RecordId> project,
                                          std::optional<Date> start, bool event);
  Result<RecordId, IdsExhausted> add_project(std::string name);
  // Under `parent` when a project has that identifier, else at top level.
  Result<RecordId, IdsExhausted> add_subproject(std::string name, RecordId parent);
  Result<RecordId, IdsExhausted> insert_project(std::string name, std::optional<RecordId> parent);
  Result<RecordId, IdsExhausted> add_habit(std::string name);
  Result<RecordId, IdsExhausted> add_board_column(std::string name);

  // --- Completion, trash and reminders ---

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
  // Removes the untouched occurrences dated `from` or later of the template `template_id`;
  // nothing when that names no template with a start.
  void prune_series_occurrences(RecordId template_id, Date from);

  // --- Task saving and the board ---

  // --- Normalisation, replacement and comparison ---

  // This plan becomes `other`, except that the larger next_id and local_id_floor, this
  // device's interface settings (language, font, appearance, accent, scale, hidden features,
  // collapsed groups, navigation order) and this plan's reminders missing from `other`
  // survive (replace_plan.cpp). Cannot fail.
  void replace_with(Plan other);

  // --- Navigation and features ---

  // Shows (removes from disabled_features) or hides the feature (navigation/features.cpp).
  void set_feature_enabled(AppFeature feature, bool enabled);

  // --- Habits ---
};

}  // namespace planner

#pragma once
// The shared part of a plan as the server stores it.

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "base/date.h"
#include "model/board_column.h"
#include "model/habit.h"
#include "model/project.h"
#include "model/record_id.h"
#include "model/task.h"

namespace planner {

// The thirteen shared fields of a plan, with the plan's own types. The defaults are those
// of a fresh plan, so a default snapshot is the snapshot of a default plan.
struct SyncSnapshot {
  // The only supported snapshot format is 1; readers accept any 32-bit value and leave the
  // check to validation.
  std::uint32_t schema_version = 1;
  RecordId next_id = 1;
  std::vector<Task> tasks;
  std::vector<Project> projects;
  std::vector<Habit> habits;
  std::vector<CustomBoardColumn> board_columns;
  std::vector<RecordId> board_order;
  TimeOfDay work_start = TimeOfDay::hms(9, 0);
  TimeOfDay work_end = TimeOfDay::hms(17, 0);
  std::map<Date, std::vector<RecordId>> day_order;
  std::set<std::pair<RecordId, Date>> skipped_occurrences;
  std::map<RecordId, std::pair<Date, Date>> purged_series_completions;
  bool archive_immediately = true;

  static constexpr std::size_t kFieldCount = 13;

  // Field by field; lists element by element, sorted collections member by member.
  bool operator==(const SyncSnapshot&) const = default;
};

}  // namespace planner

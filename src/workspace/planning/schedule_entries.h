#pragma once
// The timed entries of the day plan view: fixed blocks and time markers, by start.

#include <optional>
#include <vector>

#include "base/date.h"
#include "model/day_schedule/day_schedule.h"
#include "model/record_id.h"

namespace planner::workspace {

struct DayScheduleEntry {
  RecordId task = 0;
  DateTime start;
  // Absent for a marker (a task with a time and no estimate).
  std::optional<DateTime> end;
  bool overlaps = false;

  bool operator==(const DayScheduleEntry&) const = default;
};

// Earlier start first, then the smaller task identifier. Each task gives at most one
// entry, so the two keys separate every pair.
bool schedule_entry_order(const DayScheduleEntry& a, const DayScheduleEntry& b);
void sort_schedule_entries(std::vector<DayScheduleEntry>& entries);

// The entries of a day's schedule: one per fixed block and one per marker (at the day's
// date); suggested placements of flexible tasks are not entries. Sorted.
std::vector<DayScheduleEntry> day_schedule_entries(const DaySchedule& schedule);

}  // namespace planner::workspace

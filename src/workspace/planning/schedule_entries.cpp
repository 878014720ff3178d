/*
 * Flattens a day's fixed blocks and markers into one list, then sorts it, since the two sources
 * are appended one after the other and may interleave in time.
 */
#include "workspace/planning/schedule_entries.h"

#include <algorithm>
#include <tuple>

namespace planner::workspace {

bool schedule_entry_order(const DayScheduleEntry& a, const DayScheduleEntry& b) {
  return std::tie(a.start, a.task) < std::tie(b.start, b.task);
}

void sort_schedule_entries(std::vector<DayScheduleEntry>& entries) {
  // This sort is not stable, so the result is predictable only while no two entries share both
  // start and task.
  std::sort(entries.begin(), entries.end(), schedule_entry_order);
}

std::vector<DayScheduleEntry> day_schedule_entries(const DaySchedule& schedule) {
  std::vector<DayScheduleEntry> entries;
  for (const ScheduleBlock& block : schedule.blocks)
    if (block.fixed) entries.push_back({block.task, block.interval.start, block.interval.end, block.overlaps});
  for (const ScheduleMarker& marker : schedule.markers)
    entries.push_back({marker.task, DateTime{schedule.date, marker.at}, std::nullopt, false});
  sort_schedule_entries(entries);
  return entries;
}

}  // namespace planner::workspace

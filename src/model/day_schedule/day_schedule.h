#pragma once
// The schedule of one day: blocks of time for tasks, markers, free time and minute counts.

#include <cstdint>
#include <vector>

#include "base/date.h"
#include "model/record_id.h"

namespace planner {

// A span of time; every interval the day plan builder produces has start before end.
struct ScheduleInterval {
  DateTime start;
  DateTime end;

  bool operator==(const ScheduleInterval&) const = default;
};

// The time a task occupies: its own time (fixed) or a gap the builder placed it in.
struct ScheduleBlock {
  RecordId task = 0;
  ScheduleInterval interval;
  bool fixed = false;
  // The block collides with another fixed block; never set on placed blocks.
  bool overlaps = false;

  bool operator==(const ScheduleBlock&) const = default;
};

// A task with a time of day but no estimate.
struct ScheduleMarker {
  RecordId task = 0;
  TimeOfDay at;

  bool operator==(const ScheduleMarker&) const = default;
};

struct DaySchedule {
  Date date;
  // The working window actually used.
  TimeOfDay work_start;
  TimeOfDay work_end;
  // Fixed and placed blocks, by interval start, then task identifier.
  std::vector<ScheduleBlock> blocks;
  // By time, then task identifier.
  std::vector<ScheduleMarker> markers;
  // The free time of the window left after placement, in order, none empty.
  std::vector<ScheduleInterval> free;
  std::uint32_t busy_minutes = 0;
  std::uint32_t free_minutes = 0;
  // Flexible demand beyond the free time before placement.
  std::uint64_t overload_minutes = 0;
  // Tasks with only an estimate, in placement order, placed or not.
  std::vector<RecordId> flexible;
  // Tasks with neither time nor estimate, by identifier.
  std::vector<RecordId> unestimated;
  // Flexible tasks that found no gap long enough, in placement order.
  std::vector<RecordId> unplaced;

  bool operator==(const DaySchedule&) const = default;
};

}  // namespace planner

#pragma once
// The day query's answer: a day schedule with task views in place of identifiers, plus the
// overdue tasks.

#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "commands/task_info.h"
#include "model/day_schedule/day_schedule.h"

namespace planner {

struct DayBlock {
  TaskInfo task;
  ScheduleInterval interval;
  bool fixed = false;
  bool overlaps = false;

  bool operator==(const DayBlock&) const = default;
};

struct DayMarker {
  TaskInfo task;
  TimeOfDay at;

  bool operator==(const DayMarker&) const = default;
};

struct DayPlan {
  Date date;
  TimeOfDay work_start;
  TimeOfDay work_end;
  std::vector<DayBlock> blocks;
  std::vector<DayMarker> markers;
  std::vector<ScheduleInterval> free;
  std::uint32_t busy_minutes = 0;
  std::uint32_t free_minutes = 0;
  std::uint64_t overload_minutes = 0;
  // Identifiers in decimal, in placement order.
  std::vector<std::string> flexible;
  std::vector<TaskInfo> unestimated;
  std::vector<TaskInfo> unplaced;
  std::vector<TaskInfo> overdue;

  bool operator==(const DayPlan&) const = default;
};

}  // namespace planner

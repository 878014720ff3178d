/*
 * Turns timed tasks into blocks for one day's grid. Each task first becomes a span of seconds
 * relative to that day's midnight, which may be negative or run past the day; reaches_day filters
 * the spans and only then are they clipped and converted to pixels. assign_overlap_lanes is a
 * separate second step on the collected blocks, since lanes depend on all of them together.
 */
#include "workspace/planning/hour_grid.h"

#include <algorithm>
#include <compare>
#include <optional>

namespace planner::workspace {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr float kSecondsPerHour = 3600;

float grid_offset(std::int64_t seconds) { return static_cast<float>(seconds) / kSecondsPerHour * kHourGridHourHeight; }

// A timed task's block in seconds from `day`'s midnight: its start time and the end of its
// estimate. Absent without a start or a time.
struct TimedSpan {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};

std::optional<TimedSpan> timed_span(const Task& task, Date day) {
  if (!task.start || !task.time) return std::nullopt;
  // Yesterday at 23:00 for 120 minutes gives begin -3600 and end 3600. A missing estimate counts
  // as 0, so end equals begin.
  const std::int64_t begin = (task.start->days_since_epoch() - day.days_since_epoch()) * kSecondsPerDay +
                             static_cast<std::int64_t>(task.time->seconds_since_midnight());
  return TimedSpan{begin, begin + static_cast<std::int64_t>(task.estimate_minutes.value_or(0)) * 60};
}

// A span that begins in the day counts even with no length; an earlier one must end after
// midnight, so ending exactly at midnight is not enough.
bool reaches_day(const TimedSpan& span) { return span.begin < kSecondsPerDay && (span.begin >= 0 || span.end > 0); }

}  // namespace

bool timed_block_reaches(const Task& task, Date day) {
  const std::optional<TimedSpan> span = timed_span(task, day);
  return span && reaches_day(*span);
}

bool hour_block_order(const HourGridBlock& a, const HourGridBlock& b) {
  // Plain < on floats would break the strict weak ordering that the sort needs once a NaN occurs.
  if (const auto top = std::strong_order(a.top, b.top); top != 0) return top < 0;
  if (const auto bottom = std::strong_order(a.bottom, b.bottom); bottom != 0) return bottom < 0;
  return a.task->id < b.task->id;
}

std::vector<HourGridBlock> collect_hour_grid_blocks(const std::vector<Task>& tasks, Date day) {
  std::vector<HourGridBlock> blocks;
  for (const Task& task : tasks) {
    const std::optional<TimedSpan> span = timed_span(task, day);
    if (!span || !reaches_day(*span)) continue;
    const float top = grid_offset(std::max<std::int64_t>(span->begin, 0));
    // The least height is applied before the cut at the grid's end: 23:50 starts near 1382.3,
    // would reach 1399.3 and stops at 1392.
    const float bottom = std::min(
        std::max(top + kHourGridMinBlockHeight, grid_offset(std::min(span->end, kSecondsPerDay))), kHourGridHeight);
    blocks.push_back({&task, 0, top, bottom});
  }
  return blocks;
}

void assign_overlap_lanes(std::vector<HourGridBlock>& blocks) {
  // Going from top to bottom lets one number per lane, its last block's bottom, decide whether the
  // lane is free.
  std::stable_sort(blocks.begin(), blocks.end(), hour_block_order);
  std::vector<float> lane_ends;
  for (HourGridBlock& block : blocks) {
    const auto free_lane =
        std::find_if(lane_ends.begin(), lane_ends.end(), [&](float lane_end) { return lane_end <= block.top; });
    if (free_lane == lane_ends.end()) {
      block.lane = static_cast<std::uint32_t>(lane_ends.size());
      lane_ends.push_back(block.bottom);
    } else {
      block.lane = static_cast<std::uint32_t>(free_lane - lane_ends.begin());
      *free_lane = block.bottom;
    }
  }
}

}  // namespace planner::workspace

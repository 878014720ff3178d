#pragma once
// Timed tasks in a day's hour grid: their vertical extent and their side-by-side lanes.
// The grid is 24 hours of 58 px; offsets are pixels below the grid's midnight line.

#include <cstdint>
#include <vector>

#include "base/date.h"
#include "model/task.h"

namespace planner::workspace {

inline constexpr float kHourGridHourHeight = 58;
inline constexpr float kHourGridMinBlockHeight = 17;
inline constexpr float kHourGridHeight = 24 * kHourGridHourHeight;

struct HourGridBlock {
  const Task* task = nullptr;
  std::uint32_t lane = 0;
  float top = 0;
  float bottom = 0;
};

// Top, then bottom, then the task's identifier: of blocks that start together the shorter
// one takes the left lane. The floats compare in the IEEE 754 total order, so a NaN has a
// place too.
bool hour_block_order(const HourGridBlock& a, const HourGridBlock& b);

// Whether the task has a start and a time and its block (from that time to the end of its
// estimate) reaches into `day`: a task from an earlier day does while it still runs after
// midnight.
bool timed_block_reaches(const Task& task, Date day);

// The blocks, in task order and in lane 0, of the tasks with a start and a time that reach
// into `day`: a task from an earlier day shows while it still runs after midnight. A block
// is at least 17 px tall unless the end of the day cuts it. The tasks must outlive the
// blocks.
std::vector<HourGridBlock> collect_hour_grid_blocks(const std::vector<Task>& tasks, Date day);

// Sorts the blocks in hour_block_order and puts each into the first lane whose last block
// ends at or above its top, opening a new lane when none does.
void assign_overlap_lanes(std::vector<HourGridBlock>& blocks);

}  // namespace planner::workspace

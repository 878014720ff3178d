#pragma once
// What a task's item on a day stands for when dragged.

#include <cstdint>

namespace planner::workspace {

// The task's start, its deadline, or nothing (never draggable: a continuation of a task
// from an earlier day).
enum class TaskDragKind : std::uint8_t { Start = 0, Due = 1, Fixed = 2 };

}  // namespace planner::workspace

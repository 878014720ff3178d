#pragma once
// A plan the window lets go of (the one shown or the confirmed one before a newer plan took
// its place) is freed on a thread of its own: freeing a plan of tens of thousands of tasks
// takes longer than a frame, and the window's thread has the next frame to draw.

#include <cstddef>

#include "model/plan.h"
#include "workspace/app/pending_job.h"

namespace planner::workspace {

// From this many tasks a plan is freed on a thread of its own; a smaller one costs less
// than starting that thread.
inline constexpr std::size_t kRetiredPlanThreadTasks = 5'000;

// Frees `plan`: on a "plan-retire" thread started by `start_thread` when it holds at least
// kRetiredPlanThreadTasks tasks, else (or when no thread starts) here.
void retire_plan(const ThreadStarter& start_thread, Plan plan);

}  // namespace planner::workspace

#pragma once
// The text forms of command results, task views and day plans (English only).

#include <string>

#include "commands/command.h"
#include "commands/day_plan.h"
#include "commands/query.h"
#include "commands/task_info.h"

namespace planner::cli {

// "trashed", "archived", "completed", "deferred" or "open", the first that holds.
const char* task_status_word(const TaskInfo& task);
// "Created", "Scheduled", "Completed" or "Occurrence completed".
const char* effect_label(CommandEffect effect);
// "HH:MM–HH:MM", the end with its date ("%Y-%m-%d %H:%M") when it falls on another day.
std::string format_interval(const ScheduleInterval& interval);
// The block of one task: "#id title", "Status: …", the description, start, time, due, estimate.
void append_task_text(std::string& out, const TaskInfo& task);
// A task block, "#id title" lines (or "(none)") for a list, or the day-plan layout.
std::string query_result_text(const QueryResult& result);
std::string day_plan_text(const DayPlan& plan);
// "Created: " followed by the task block.
std::string command_result_text(const CommandResult& result);

}  // namespace planner::cli

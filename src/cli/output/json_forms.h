#pragma once
// The JSON forms of the command interface's records as quenmark prints them: keys in field
// order, every key always written, absent values as null, identifiers as decimal strings.

#include "codecs/json/writer.h"
#include "commands/command.h"
#include "commands/day_plan.h"
#include "commands/query.h"
#include "commands/task_info.h"

namespace planner::cli {

// The 17 keys of a task view.
void write_task_info(json::Writer& w, const TaskInfo& task);
// {"effect": …, "task": …}.
void write_command_result(json::Writer& w, const CommandResult& result);
void write_schedule_interval(json::Writer& w, const ScheduleInterval& interval);
// The 13 keys of a day plan.
void write_day_plan(json::Writer& w, const DayPlan& plan);
// The payload alone: a task, an array of tasks or a day plan, never a tag naming the kind.
void write_query_result(json::Writer& w, const QueryResult& result);

}  // namespace planner::cli

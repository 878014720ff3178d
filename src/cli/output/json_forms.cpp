/*
 * Writes task, schedule and query records as JSON through one json::Writer that is passed down
 * from function to function. Larger forms nest smaller ones: a day plan writes its blocks, and
 * each block writes a task and an interval. The functions return nothing, so a failed write does
 * not surface here; write_stdout_result learns of it by calling the writer's finish() afterwards.
 * The order of the calls is the order of the keys in the output.
 */
#include "cli/output/json_forms.h"

#include "codecs/json/values.h"

namespace planner::cli {
namespace {

// Opens and closes the array around however many items there are, so an empty vector gives []
// rather than null. write_item must write one complete value for each item.
template <typename T, typename F>
void write_array(json::Writer& w, const std::vector<T>& items, F&& write_item) {
  w.begin_array();
  for (const T& item : items) write_item(w, item);
  w.end_array();
}

void write_task_list(json::Writer& w, const std::vector<TaskInfo>& tasks) { write_array(w, tasks, write_task_info); }

}  // namespace

void write_task_info(json::Writer& w, const TaskInfo& task) {
  w.begin_object();
  json::write_field(w, "id", task.id);
  json::write_field(w, "title", task.title);
  json::write_field(w, "description", task.description);
  json::write_field(w, "project", task.project);
  json::write_field(w, "start", task.start);
  json::write_field(w, "due", task.due);
  json::write_field(w, "time", task.time);
  json::write_field(w, "estimate_minutes", task.estimate_minutes);
  json::write_field(w, "event", task.event);
  json::write_field(w, "completed", task.completed);
  json::write_field(w, "completed_on", task.completed_on);
  json::write_field(w, "archived", task.archived);
  json::write_field(w, "trashed", task.trashed);
  json::write_field(w, "deferred", task.deferred);
  json::write_field(w, "repeat_template", task.repeat_template);
  json::write_field(w, "series_id", task.series_id);
  json::write_field(w, "series_date", task.series_date);
  w.end_object();
}

void write_command_result(json::Writer& w, const CommandResult& result) {
  w.begin_object();
  w.key("effect");
  w.string(command_effect_name(result.effect));
  w.key("task");
  write_task_info(w, result.task);
  w.end_object();
}

void write_schedule_interval(json::Writer& w, const ScheduleInterval& interval) {
  w.begin_object();
  json::write_field(w, "start", interval.start);
  json::write_field(w, "end", interval.end);
  w.end_object();
}

void write_day_plan(json::Writer& w, const DayPlan& plan) {
  w.begin_object();
  json::write_field(w, "date", plan.date);
  json::write_field(w, "work_start", plan.work_start);
  json::write_field(w, "work_end", plan.work_end);
  w.key("blocks");
  write_array(w, plan.blocks, [](json::Writer& out, const DayBlock& block) {
    out.begin_object();
    out.key("task");
    write_task_info(out, block.task);
    out.key("interval");
    write_schedule_interval(out, block.interval);
    json::write_field(out, "fixed", block.fixed);
    json::write_field(out, "overlaps", block.overlaps);
    out.end_object();
  });
  w.key("markers");
  write_array(w, plan.markers, [](json::Writer& out, const DayMarker& marker) {
    out.begin_object();
    out.key("task");
    write_task_info(out, marker.task);
    json::write_field(out, "at", marker.at);
    out.end_object();
  });
  w.key("free");
  write_array(w, plan.free, write_schedule_interval);
  json::write_field(w, "busy_minutes", plan.busy_minutes);
  json::write_field(w, "free_minutes", plan.free_minutes);
  json::write_field(w, "overload_minutes", plan.overload_minutes);
  // These are plain task identifiers, as in ["8"], while the three lists below hold whole task
  // objects.
  json::write_field(w, "flexible", plan.flexible);
  w.key("unestimated");
  write_task_list(w, plan.unestimated);
  w.key("unplaced");
  write_task_list(w, plan.unplaced);
  w.key("overdue");
  write_task_list(w, plan.overdue);
  w.end_object();
}

void write_query_result(json::Writer& w, const QueryResult& result) {
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // if constexpr discards the branches that do not fit the type held, so each alternative
        // compiles against its own writer alone. The last branch takes whatever is neither a task
        // nor a day plan; an alternative that cannot serve as a vector of tasks stops the build
        // there.
        if constexpr (std::is_same_v<T, TaskInfo>)
          write_task_info(w, value);
        else if constexpr (std::is_same_v<T, DayPlan>)
          write_day_plan(w, value);
        else
          write_task_list(w, value);
      },
      result.value);
}

}  // namespace planner::cli

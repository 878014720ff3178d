#pragma once
// Task views in JSON: all 17 keys always written, absent values as null; on reading the seven
// plain keys are required, the optional ones may be left out, and unknown keys are skipped.

#include <tuple>

#include "codecs/json/values.h"
#include "codecs/plan/record_table.h"
#include "commands/task_info.h"

namespace planner::plan_json {

template <>
struct RecordTable<TaskInfo> {
  static constexpr std::string_view expected = "struct TaskInfo";
  static constexpr auto fields = std::tuple{
      field("id", &TaskInfo::id, Need::required),
      field("title", &TaskInfo::title, Need::required),
      field("description", &TaskInfo::description, Need::required),
      field("project", &TaskInfo::project, Need::optional_in_object),
      field("start", &TaskInfo::start, Need::optional_in_object),
      field("due", &TaskInfo::due, Need::optional_in_object),
      field("time", &TaskInfo::time, Need::optional_in_object),
      field("estimate_minutes", &TaskInfo::estimate_minutes, Need::optional_in_object),
      field("event", &TaskInfo::event, Need::required),
      field("completed", &TaskInfo::completed, Need::required),
      field("completed_on", &TaskInfo::completed_on, Need::optional_in_object),
      field("archived", &TaskInfo::archived, Need::optional_in_object),
      field("trashed", &TaskInfo::trashed, Need::optional_in_object),
      field("deferred", &TaskInfo::deferred, Need::required),
      field("repeat_template", &TaskInfo::repeat_template, Need::required),
      field("series_id", &TaskInfo::series_id, Need::optional_in_object),
      field("series_date", &TaskInfo::series_date, Need::optional_in_object),
  };
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<TaskInfo> : plan_json::TableCodec<TaskInfo> {};

}  // namespace planner::json

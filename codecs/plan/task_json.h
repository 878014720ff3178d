#pragma once
// Tasks in JSON: 27 keys in declaration order, of which `estimate_minutes`, `repeat_rule`,
// `event`, `custom_board_column` and `completed_on` are left out while they hold their
// default; every key optional on reading, a missing one taking the default task's value.
// null is read (as none) only for the eleven optional keys; elsewhere it is a type error.

#include <tuple>

#include "codecs/json/values.h"
#include "codecs/plan/enum_names.h"
#include "codecs/plan/record_table.h"
#include "codecs/plan/records_json.h"
#include "codecs/plan/repeat_rule_json.h"
#include "model/task.h"

namespace planner::plan_json {

template <>
struct RecordTable<Task> {
  static constexpr std::string_view expected = "struct Task";
  static constexpr auto fields = std::tuple{
      field("id", &Task::id),
      field("title", &Task::title),
      field("description", &Task::description),
      field("project", &Task::project),
      field("tags", &Task::tags),
      field("checklist", &Task::checklist),
      field("start", &Task::start),
      field("due", &Task::due),
      field("time", &Task::time),
      field("estimate_minutes", &Task::estimate_minutes, Need::optional, Written::when_present),
      field("reminder", &Task::reminder),
      field("repeat", &Task::repeat),
      field("repeat_rule", &Task::repeat_rule, Need::optional, Written::unless_default),
      field("series_id", &Task::series_id),
      field("series_date", &Task::series_date),
      field("repeat_template", &Task::repeat_template),
      field("repeat_after_completion", &Task::repeat_after_completion),
      field("priority", &Task::priority),
      field("event", &Task::event, Need::optional, Written::when_true),
      field("deferred", &Task::deferred),
      field("in_progress", &Task::in_progress),
      field("custom_board_column", &Task::custom_board_column, Need::optional, Written::when_present),
      field("completed", &Task::completed),
      field("completed_on", &Task::completed_on, Need::optional, Written::when_present),
      field("archived", &Task::archived),
      field("trashed", &Task::trashed),
      field("focus_sessions", &Task::focus_sessions),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == Task::kFieldCount);
};

// Read one value of each enumeration from any source: a name or a one-member object holding
// null; an unknown name is "unknown variant", any other JSON value "expected value".
json::ReadResult<Priority> priority_variant_from_json(json::Reader& r);
json::ReadResult<Repeat> repeat_variant_from_json(json::Reader& r);

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<Task> : plan_json::TableCodec<Task> {};

}  // namespace planner::json

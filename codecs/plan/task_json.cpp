/*
 * Names the readers for a task's priority and repeat, both passing through to `json::read_value`.
 */
#include "codecs/plan/task_json.h"

namespace planner::plan_json {

json::ReadResult<Priority> priority_variant_from_json(json::Reader& r) { return json::read_value<Priority>(r); }
json::ReadResult<Repeat> repeat_variant_from_json(json::Reader& r) { return json::read_value<Repeat>(r); }

}  // namespace planner::plan_json

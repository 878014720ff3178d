#pragma once
// What a waiting client last saw, in JSON: `plan` (a marker) and `sync` (the synchronisation
// generation), both required; as an object or as the array of the two values.

#include <tuple>

#include "codecs/json/values.h"
#include "codecs/owner/marker_json.h"
#include "codecs/plan/record_table.h"
#include "protocol/request.h"

namespace planner::plan_json {

template <>
struct RecordTable<Changes> {
  static constexpr std::string_view expected = "struct Changes";
  static constexpr auto fields = std::tuple{
      field("plan", &Changes::plan, Need::required),
      field("sync", &Changes::sync, Need::required),
  };
};

}  // namespace planner::plan_json

namespace planner::json {

// Errors: "missing field `plan`" / "`sync`", "duplicate field", "invalid length N, expected
// struct Changes with 2 elements", "trailing characters", the invalid-type error expecting
// "struct Changes", and the marker's and u64's own errors.
template <>
struct Codec<Changes> : plan_json::TableCodec<Changes> {};

}  // namespace planner::json

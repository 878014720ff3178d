#pragma once
// Markers in JSON: `incarnation` (16 bytes as numbers) and `sequence`, both required.

#include <tuple>

#include "codecs/json/values.h"
#include "codecs/plan/record_table.h"
#include "protocol/marker.h"

namespace planner::plan_json {

template <>
struct RecordTable<Marker> {
  static constexpr std::string_view expected = "struct Marker";
  static constexpr auto fields = std::tuple{
      field("incarnation", &Marker::incarnation, Need::required),
      field("sequence", &Marker::sequence, Need::required),
  };
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<Marker> : plan_json::TableCodec<Marker> {};

}  // namespace planner::json

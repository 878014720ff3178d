#pragma once
// The navigation order in JSON: groups, items per group, hidden items, mobile pins, the
// explicit entry order and hidden sections, each written only when it has content.

#include <optional>
#include <tuple>
#include <utility>

#include "codecs/json/values.h"
#include "codecs/plan/enum_names.h"
#include "codecs/plan/record_table.h"
#include "model/navigation/navigation_types.h"

namespace planner::json {

// "projects", "tags", or {"item": "<item name>"}; a bare "item" is
// "invalid type: unit variant, expected newtype variant".
template <>
struct Codec<NavigationEntry> {
  static void write(Writer& w, const NavigationEntry& value);
  static ReadStatus read(Reader& r, NavigationEntry& out);
};

}  // namespace planner::json

namespace planner::plan_json {

// The two shortcut slots: null (none) or an array of exactly two items ("an array of length 2").
struct MobilePinsCodec {
  using Pins = std::optional<std::pair<NavigationItem, NavigationItem>>;
  static void write(json::Writer& w, const Pins& pins);
  static json::ReadStatus read(json::Reader& r, Pins& out);
};

// Every key optional (absent: empty or none); the sets collapse repeated values and a group
// repeated in `items` keeps its later list. Stored lists are kept as read.
template <>
struct RecordTable<NavigationOrder> {
  static constexpr std::string_view expected = "struct NavigationOrder";
  static constexpr auto fields = std::tuple{
      field("groups", &NavigationOrder::groups, Need::optional, Written::when_not_empty),
      field("items", &NavigationOrder::items, Need::optional, Written::when_not_empty),
      field("hidden_items", &NavigationOrder::hidden_items, Need::optional, Written::when_not_empty),
      field_with<MobilePinsCodec>("mobile_pins", &NavigationOrder::mobile_pins, Need::optional, Written::when_present),
      field("entries", &NavigationOrder::entries, Need::optional, Written::when_not_empty),
      field("hidden_sections", &NavigationOrder::hidden_sections, Need::optional, Written::when_not_empty)};
};

// Read one value from any source; give it or the first reading error.
json::ReadResult<NavigationOrder> navigation_order_from_json(json::Reader& r);
json::ReadResult<NavigationEntry> navigation_entry_variant_from_json(json::Reader& r);

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<NavigationOrder> : plan_json::TableCodec<NavigationOrder> {};

}  // namespace planner::json

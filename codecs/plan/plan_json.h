#pragma once
// The plan document in JSON: its 25 keys in declaration order with their omission rules,
// written pretty into profile files and plan copies or compactly into owner messages, and
// read by one reader from every source (profile files, plan copies, pipe messages).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "codecs/json/document.h"
#include "codecs/json/values.h"
#include "codecs/plan/appearance_json.h"
#include "codecs/plan/enum_names.h"
#include "codecs/plan/navigation_json.h"
#include "codecs/plan/record_table.h"
#include "codecs/plan/records_json.h"
#include "codecs/plan/task_json.h"
#include "model/plan.h"

namespace planner::plan_json {

// Every key optional; an absent key takes the default plan's value, except `dark` (see
// Codec<Plan>::read). Unknown keys (the synchronisation keys of workspace.json) are skipped.
template <>
struct RecordTable<Plan> {
  static constexpr std::string_view expected = "struct Plan";
  static constexpr auto fields = std::tuple{
      field("version", &Plan::version),
      field("next_id", &Plan::next_id),
      field("local_id_floor", &Plan::local_id_floor, Need::optional, Written::when_present),
      field("tasks", &Plan::tasks),
      field("skipped_occurrences", &Plan::skipped_occurrences),
      field("purged_series_completions", &Plan::purged_series_completions, Need::optional, Written::when_not_empty),
      field("projects", &Plan::projects),
      field("habits", &Plan::habits),
      field("reminders", &Plan::reminders),
      field("board_columns", &Plan::board_columns, Need::optional, Written::when_not_empty),
      field("board_order", &Plan::board_order, Need::optional, Written::when_not_empty),
      field("day_order", &Plan::day_order, Need::optional, Written::when_not_empty),
      field("work_start", &Plan::work_start),
      field("work_end", &Plan::work_end),
      field("timer", &Plan::timer),
      field("dark", &Plan::dark),
      field("appearance", &Plan::appearance),
      field("language", &Plan::language),
      field("accent", &Plan::accent),
      field("interface_font", &Plan::interface_font),
      field("interface_scale", &Plan::interface_scale),
      field("disabled_features", &Plan::disabled_features, Need::optional, Written::when_not_empty),
      field("collapsed_navigation", &Plan::collapsed_navigation, Need::optional, Written::when_not_empty),
      field("navigation_order", &Plan::navigation_order, Need::optional, Written::unless_default),
      field("archive_immediately", &Plan::archive_immediately),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == Plan::kFieldCount);
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<Plan> {
  static void write(Writer& w, const Plan& value) { plan_json::TableCodec<Plan>::write(w, value); }
  // As the table says, except that a document without `dark` is a light plan although a new
  // plan is dark.
  static ReadStatus read(Reader& r, Plan& out);
};

}  // namespace planner::json

namespace planner::plan_json {

// --- Writing ---

// Writes the plan's keys into an object the caller has opened on a pretty writer (the
// workspace document, which adds its own keys after these and closes the object). The
// members are line for line those of the standalone pretty object. A sink's failure is
// reported by the writer's finish().
void serialize_plan_sync_json(const Plan& plan, json::Writer& open_object);

// Writes the plan as a standalone pretty object into `sink` (a plan file or the temporary
// file of a plan copy) and flushes it; gives the sink's failure text.
Status<std::string> serialize_plan_file(const Plan& plan, json::ByteSink& sink);

// Appends the plan as one compact object (no whitespace outside strings) to `out`.
void serialize_plan_vec(const Plan& plan, std::string& out);

// --- Reading ---

// Reads one plan value from `r`, whatever the source; gives the plan or the first reading
// error (nothing of the plan on error).
json::ReadResult<Plan> deserialize_plan(json::Reader& r);

// The same, into the plan's own heap allocation (for messages that carry a plan beside other values).
json::ReadResult<std::unique_ptr<Plan>> deserialize_plan_boxed(json::Reader& r);

// Reads a whole plan document from `source`: one plan, then only whitespace.
json::ReadResult<Plan> read_plan_document(json::ByteSource& source);

// Which of the plan's 25 keys `key` is (its position in declaration order), or none for a key
// to be skipped. Exact and case-sensitive.
std::optional<std::size_t> plan_field_from_str(std::string_view key);

}  // namespace planner::plan_json

/*
 * Joins the plan's field table to the JSON reader and writer, with separate entry points for
 * pretty files, compact messages and members added to an object already open. All of them use the
 * same table, so keys, order and omission rules cannot differ between the outputs.
 */
#include "codecs/plan/plan_json.h"

namespace planner::json {

ReadStatus Codec<Plan>::read(Reader& r, Plan& out) {
  // Resetting first gives absent keys the default plan's values even when `out` was used before.
  // `dark` is then changed before reading, so that a key in the document still overrides it.
  out = Plan{};
  out.dark = false;
  return plan_json::read_record<plan_json::RecordTable<Plan>::fields>(r, plan_json::RecordTable<Plan>::expected, out);
}

}  // namespace planner::json

namespace planner::plan_json {

void serialize_plan_sync_json(const Plan& plan, json::Writer& open_object) {
  write_members(open_object, plan, RecordTable<Plan>::fields);
}

Status<std::string> serialize_plan_file(const Plan& plan, json::ByteSink& sink) {
  json::Writer w(sink, json::Layout::pretty);
  json::Codec<Plan>::write(w, plan);
  return w.finish();
}

void serialize_plan_vec(const Plan& plan, std::string& out) {
  json::Writer w(out, json::Layout::compact);
  json::Codec<Plan>::write(w, plan);
}

json::ReadResult<Plan> deserialize_plan(json::Reader& r) { return json::read_value<Plan>(r); }

json::ReadResult<std::unique_ptr<Plan>> deserialize_plan_boxed(json::Reader& r) {
  auto plan = std::make_unique<Plan>();
  // On an error the early return frees the half-filled plan.
  PLANNER_TRY(json::Codec<Plan>::read(r, *plan));
  return plan;
}

json::ReadResult<Plan> read_plan_document(json::ByteSource& source) { return json::read_document<Plan>(source); }

std::optional<std::size_t> plan_field_from_str(std::string_view key) {
  return field_index(RecordTable<Plan>::fields, key);
}

}  // namespace planner::plan_json

#include "codecs/commands/command_json.h"

#include <optional>

namespace planner::json {
namespace {

constexpr std::string_view kQueryResultNames[] = {"task", "tasks", "day"};
constexpr std::string_view kQueryResultExpected = "adjacently tagged enum QueryResult";

// Reads the data of variant `index` into `out`.
ReadStatus read_query_data(Reader& r, std::size_t index, QueryResult& out) {
  switch (index) {
    case 0:
      return Codec<TaskInfo>::read(r, out.value.emplace<0>());
    case 1:
      return Codec<std::vector<TaskInfo>>::read(r, out.value.emplace<1>());
    default:
      return Codec<DayPlan>::read(r, out.value.emplace<2>());
  }
}

ReadResult<std::size_t> read_query_result_name(Reader& r) {
  auto name = r.read_string("variant identifier");
  if (!name.ok()) return err(std::move(name).error());
  for (std::size_t index = 0; index < std::size(kQueryResultNames); ++index)
    if (kQueryResultNames[index] == *name) return index;
  return err(r.error(unknown_variant_message(*name, kQueryResultNames)));
}

// The array form after its opening bracket: the name, then the data.
ReadStatus read_query_result_array(Reader& r, QueryResult& out) {
  std::size_t index = 0;
  for (std::size_t position = 0; position < 2; ++position) {
    auto more = r.next_element();
    if (!more.ok()) return err(std::move(more).error());
    if (!*more) return err(r.error(invalid_length_message(position, kQueryResultExpected)));
    if (position == 1) {
      if (auto s = read_query_data(r, index, out); !s.ok()) return s;
    } else {
      auto name = read_query_result_name(r);
      if (!name.ok()) return err(std::move(name).error());
      index = *name;
    }
  }
  return r.end_fixed_array();
}

}  // namespace

void Codec<QueryResult>::write(Writer& w, const QueryResult& value) {
  w.begin_object();
  w.key("type");
  w.string(kQueryResultNames[value.value.index()]);
  w.key("data");
  std::visit([&](const auto& data) { write_value(w, data); }, value.value);
  w.end_object();
}

ReadStatus Codec<QueryResult>::read(Reader& r, QueryResult& out) {
  auto is_object = r.begin_record(kQueryResultExpected);
  if (!is_object.ok()) return err(std::move(is_object).error());
  if (!*is_object) return read_query_result_array(r, out);

  std::optional<std::size_t> index;
  std::optional<Value> held_data;
  bool data_read = false;
  for (;;) {
    auto more = r.next_member();
    if (!more.ok()) return err(std::move(more).error());
    if (!*more) break;
    auto key = r.read_key();
    if (!key.ok()) return err(std::move(key).error());
    const bool is_type = *key == "type";
    const bool is_data = *key == "data";
    if (is_type && index) return err(r.error_after_lookahead("duplicate field `type`"));
    if (is_data && (data_read || held_data)) return err(r.error_after_lookahead("duplicate field `data`"));
    if (auto s = r.read_colon(); !s.ok()) return s;
    if (is_type) {
      auto name = read_unit_enum(r, kQueryResultNames);
      if (!name.ok()) return err(std::move(name).error());
      index = *name;
      if (held_data) {
        if (auto s = read_held_with(r, *held_data, [&](Reader& inner) { return read_query_data(inner, *index, out); });
            !s.ok())
          return s;
        held_data.reset();
        data_read = true;
      }
    } else if (is_data) {
      if (index) {
        if (auto s = read_query_data(r, *index, out); !s.ok()) return s;
        data_read = true;
      } else {
        held_data.emplace();
        if (auto s = read_held_value(r, *held_data); !s.ok()) return s;
      }
    } else if (auto s = r.skip_value(); !s.ok()) {
      return s;
    }
  }
  if (!index) return err(r.error("missing field `type`"));
  if (!data_read) return err(r.error("missing field `data`"));
  return ok_status();
}

}  // namespace planner::json

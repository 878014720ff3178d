#pragma once
// Commands, queries and their results in JSON. Command and Query are internally tagged by
// `type`; CommandEffect and CommandError are written as their names; CommandResult is a
// plain record; QueryResult is adjacently tagged by `type` and `data`.

#include <string_view>
#include <tuple>

#include "codecs/commands/day_plan_json.h"
#include "codecs/commands/held_json.h"
#include "codecs/commands/task_info_json.h"
#include "codecs/json/enum_form.h"
#include "commands/command.h"
#include "commands/query.h"

namespace planner::json {

template <>
struct EnumNames<CommandEffect> {
  static constexpr std::string_view names[] = {"created", "scheduled", "completed", "occurrence_completed"};
};
template <>
struct EnumNames<CommandError> {
  static constexpr std::string_view names[] = {
      "id_exhausted",  "invalid_id",       "task_not_found",   "project_not_found", "empty_title",
      "invalid_dates", "invalid_estimate", "event_completion", "already_completed", "task_not_editable"};
};

}  // namespace planner::json

namespace planner::plan_json {

template <>
struct RecordTable<Command::Create> {
  static constexpr std::string_view expected = "struct variant Command::Create";
  static constexpr auto fields = std::tuple{
      field("title", &Command::Create::title, Need::required),
      field("project", &Command::Create::project),
      field("start", &Command::Create::start),
      field("due", &Command::Create::due),
      field("estimate_minutes", &Command::Create::estimate_minutes),
  };
};
template <>
struct RecordTable<Command::ScheduleStart> {
  static constexpr std::string_view expected = "struct variant Command::ScheduleStart";
  static constexpr auto fields = std::tuple{
      field("id", &Command::ScheduleStart::id, Need::required),
      field("date", &Command::ScheduleStart::date, Need::required),
      field("estimate_minutes", &Command::ScheduleStart::estimate_minutes),
  };
};
template <>
struct RecordTable<Command::ScheduleDue> {
  static constexpr std::string_view expected = "struct variant Command::ScheduleDue";
  static constexpr auto fields = std::tuple{
      field("id", &Command::ScheduleDue::id, Need::required),
      field("date", &Command::ScheduleDue::date, Need::required),
  };
};
template <>
struct RecordTable<Command::Complete> {
  static constexpr std::string_view expected = "struct variant Command::Complete";
  static constexpr auto fields = std::tuple{field("id", &Command::Complete::id, Need::required)};
};

template <>
struct RecordTable<Query::Get> {
  static constexpr std::string_view expected = "struct variant Query::Get";
  static constexpr auto fields = std::tuple{field("id", &Query::Get::id, Need::required)};
};
template <>
struct RecordTable<Query::Inbox> {
  static constexpr std::string_view expected = "struct variant Query::Inbox";
  static constexpr auto fields = std::tuple{};
};
template <>
struct RecordTable<Query::Find> {
  static constexpr std::string_view expected = "struct variant Query::Find";
  static constexpr auto fields = std::tuple{field("text", &Query::Find::text, Need::required)};
};
template <>
struct RecordTable<Query::Day> {
  static constexpr std::string_view expected = "struct variant Query::Day";
  static constexpr auto fields = std::tuple{field("date", &Query::Day::date, Need::required)};
};

template <>
struct RecordTable<CommandResult> {
  static constexpr std::string_view expected = "struct CommandResult";
  static constexpr auto fields = std::tuple{
      field("effect", &CommandResult::effect, Need::required),
      field("task", &CommandResult::task, Need::required),
  };
};

}  // namespace planner::plan_json

namespace planner::json {

struct CommandNames {
  static constexpr std::string_view names[] = {"create", "schedule_start", "schedule_due", "complete"};
  static constexpr TaggedForm form{"internally tagged enum Command", names};
};
struct QueryNames {
  static constexpr std::string_view names[] = {"get", "inbox", "find", "day"};
  static constexpr TaggedForm form{"internally tagged enum Query", names};
};

template <>
struct Codec<Command> {
  using Variants = InternallyTaggedCodec<decltype(Command::value), CommandNames>;
  static void write(Writer& w, const Command& value) { Variants::write(w, value.value); }
  static ReadStatus read(Reader& r, Command& out) { return Variants::read(r, out.value); }
};

template <>
struct Codec<Query> {
  using Variants = InternallyTaggedCodec<decltype(Query::value), QueryNames>;
  static void write(Writer& w, const Query& value) { Variants::write(w, value.value); }
  static ReadStatus read(Reader& r, Query& out) { return Variants::read(r, out.value); }
};

template <>
struct Codec<CommandResult> : plan_json::TableCodec<CommandResult> {};

// `type` ("task", "tasks", "day") and `data` in either order, other keys skipped; or the
// array of the name and the data.
template <>
struct Codec<QueryResult> {
  static void write(Writer& w, const QueryResult& value);
  static ReadStatus read(Reader& r, QueryResult& out);
};

}  // namespace planner::json

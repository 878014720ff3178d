#pragma once
// The plan's small records in JSON: checklist lines, projects, habits, reminders, custom
// board columns and the focus-timer settings. Each is written as an object of its keys in
// table order and read from such an object (keys in any order, unknown keys skipped with
// their value, a repeated key refused: "duplicate field `k`", a missing required key:
// "missing field `k`") or from an array of its values in table order.

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>

#include "codecs/json/values.h"
#include "codecs/plan/record_table.h"
#include "model/board_column.h"
#include "model/habit.h"
#include "model/project.h"
#include "model/reminder.h"
#include "model/task.h"
#include "model/timer_settings.h"

namespace planner::plan_json {

// `title`, `done`; both optional on reading.
template <>
struct RecordTable<ChecklistItem> {
  static constexpr std::string_view expected = "struct ChecklistItem";
  static constexpr auto fields = std::tuple{field("title", &ChecklistItem::title), field("done", &ChecklistItem::done)};
};

// `id` and `name` required; `description` optional; `parent` optional, written only when set.
template <>
struct RecordTable<Project> {
  static constexpr std::string_view expected = "struct Project";
  static constexpr auto fields =
      std::tuple{field("id", &Project::id, Need::required), field("name", &Project::name, Need::required),
                 field("description", &Project::description),
                 field("parent", &Project::parent, Need::optional, Written::when_present)};
};

// `id`, `name` and `dates` required, `partial` optional; both date lists are sorted sets, read
// in any order with repeats collapsed.
template <>
struct RecordTable<Habit> {
  static constexpr std::string_view expected = "struct Habit";
  static constexpr auto fields =
      std::tuple{field("id", &Habit::id, Need::required), field("name", &Habit::name, Need::required),
                 field("dates", &Habit::dates, Need::required), field("partial", &Habit::partial)};
};

// `task_id`, `at` and `title`, all required.
template <>
struct RecordTable<Reminder> {
  static constexpr std::string_view expected = "struct Reminder";
  static constexpr auto fields =
      std::tuple{field("task_id", &Reminder::task_id, Need::required), field("at", &Reminder::at, Need::required),
                 field("title", &Reminder::title, Need::required)};
};

// `id` and `name`, both required.
template <>
struct RecordTable<CustomBoardColumn> {
  static constexpr std::string_view expected = "struct CustomBoardColumn";
  static constexpr auto fields = std::tuple{field("id", &CustomBoardColumn::id, Need::required),
                                            field("name", &CustomBoardColumn::name, Need::required)};
};

// `work`, `short`, `long`, `every`, `auto_start`; every key optional (25, 5, 15, 4, true).
template <>
struct RecordTable<TimerSettings> {
  static constexpr std::string_view expected = "struct TimerSettings";
  static constexpr auto fields =
      std::tuple{field("work", &TimerSettings::work), field("short", &TimerSettings::short_break),
                 field("long", &TimerSettings::long_break), field("every", &TimerSettings::every),
                 field("auto_start", &TimerSettings::auto_start)};
};

// Reads one board column from any source.
json::ReadResult<CustomBoardColumn> custom_board_column_from_json(json::Reader& r);

// Which of the five timer keys `key` is (its position), or none for a key to be skipped.
std::optional<std::size_t> timer_settings_field_from_str(std::string_view key);

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<ChecklistItem> : plan_json::TableCodec<ChecklistItem> {};
template <>
struct Codec<Project> : plan_json::TableCodec<Project> {};
template <>
struct Codec<Habit> : plan_json::TableCodec<Habit> {};
template <>
struct Codec<Reminder> : plan_json::TableCodec<Reminder> {};
template <>
struct Codec<CustomBoardColumn> : plan_json::TableCodec<CustomBoardColumn> {};
template <>
struct Codec<TimerSettings> : plan_json::TableCodec<TimerSettings> {};

}  // namespace planner::json

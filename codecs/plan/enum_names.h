/*
 * Supplies the JSON names of nine enumerations as constant tables, one template specialisation for
 * each. A name's position stands for the enumerator with the same number, so a table and its
 * enumeration must be extended or reordered together; otherwise stored plans would read back with
 * other settings and no error.
 */
#pragma once
// The names under which the plan's enumerations are written in JSON, in declaration order.
// Each enumeration here reads exactly the names it writes; Appearance, which also reads
// older names, has its own codec (appearance_json.h).

#include <string_view>

#include "codecs/json/enum_form.h"
#include "model/interface_settings.h"
#include "model/navigation/navigation_types.h"
#include "model/recurrence/repeat_rule.h"
#include "model/task_kinds.h"

namespace planner::json {

// Names are matched with their exact capitals, so this table, Repeat and MonthWeek keep initial
// capitals while the others are lower case.
template <>
struct EnumNames<Priority> {
  static constexpr std::string_view names[] = {"High", "Normal", "Low"};
};
template <>
struct EnumNames<Repeat> {
  static constexpr std::string_view names[] = {"Never", "Daily", "Weekly", "Monthly", "Yearly", "AfterCompletion"};
};
template <>
struct EnumNames<InterfaceFont> {
  static constexpr std::string_view names[] = {"default", "liberation_sans", "liberation_serif", "liberation_mono"};
};
template <>
struct EnumNames<Accent> {
  static constexpr std::string_view names[] = {"theme",  "cyan",  "blue",   "yellow", "red",
                                               "orange", "green", "purple", "pink",   "gray"};
};
// The table's order is also the order in which an unknown-name error lists the choices: `system`,
// `russian`, `english`.
template <>
struct EnumNames<Language> {
  static constexpr std::string_view names[] = {"system", "russian", "english"};
};
template <>
struct EnumNames<MonthWeek> {
  static constexpr std::string_view names[] = {"First", "Second", "Third", "Fourth", "Last"};
};
template <>
struct EnumNames<NavigationGroup> {
  static constexpr std::string_view names[] = {"tasks", "planning", "tools", "projects", "tags"};
};
template <>
struct EnumNames<NavigationItem> {
  static constexpr std::string_view names[] = {"today",    "inbox", "someday", "planner",  "upcoming",
                                               "calendar", "board", "matrix",  "timeline", "habits"};
};
// Shares names with NavigationItem but not positions: "planner" is 0 here and 3 there, so an index
// from one table must not be used with the other.
template <>
struct EnumNames<AppFeature> {
  static constexpr std::string_view names[] = {"planner", "upcoming", "calendar", "day_schedule", "board",
                                               "matrix",  "timeline", "habits",   "focus_timer",  "search"};
};

}  // namespace planner::json

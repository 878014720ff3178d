/*
 * Turns optional text settings into what a screenshot shows: a view, a task number and an
 * appearance. unicode_variable reads a setting through the given environment, and the other
 * functions take such a value. Unusable input raises no error: the view falls back to a default
 * and the others come back empty.
 */
#include "workspace/app/screenshot_selection.h"

#include <limits>
#include <string_view>
#include <utility>

#include "base/text.h"
#include "codecs/plan/appearance_json.h"

namespace planner::workspace {

namespace {

struct NamedView {
  std::string_view name;
  ViewKind kind;
};

constexpr NamedView kNamedViews[] = {
    {"planner", ViewKind::Planner}, {"inbox", ViewKind::Inbox},       {"upcoming", ViewKind::Upcoming},
    {"someday", ViewKind::Someday}, {"search", ViewKind::Search},     {"calendar", ViewKind::Calendar},
    {"board", ViewKind::Board},     {"matrix", ViewKind::Matrix},     {"timeline", ViewKind::Timeline},
    {"habits", ViewKind::Habits},   {"timer", ViewKind::Timer},       {"archive", ViewKind::Archive},
    {"trash", ViewKind::Trash},     {"settings", ViewKind::Settings},
};

// The first tag of the first task that has one, in plan order.
std::optional<View> first_tag_view(const Plan& plan) {
  for (const Task& task : plan.tasks) {
    if (!task.tags.empty()) return View::tag_view(task.tags.front());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> unicode_variable(const Environment& env, const char* name) {
  auto value = env(name);
  // A value that is not valid UTF-8 counts as unset.
  if (!value || !is_valid_utf8(*value)) return std::nullopt;
  return value;
}

View screenshot_view(const std::optional<std::string>& value, const Plan& plan) {
  if (!value) return ViewKind::Today;
  for (const NamedView& named : kNamedViews) {
    // Names match exactly, case included.
    if (named.name == *value) return named.kind;
  }
  if (*value == "project") {
    if (plan.projects.empty()) return ViewKind::Inbox;
    return View::project_view(plan.projects.front().id);
  }
  if (*value == "tag") return first_tag_view(plan).value_or(View(ViewKind::Inbox));
  // "tag:NAME": the view of that tag, whether or not a task holds it.
  constexpr std::string_view kTagPrefix = "tag:";
  // A bare "tag:" names no tag and falls through to Today, as does any unknown name.
  if (value->starts_with(kTagPrefix) && value->size() > kTagPrefix.size())
    return View::tag_view(value->substr(kTagPrefix.size()));
  return ViewKind::Today;
}

std::optional<RecordId> screenshot_task_number(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  std::string_view digits = *value;
  // Drops one plus sign: "+7" reads as 7, while "+" alone and "++7" give nothing.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  RecordId number = 0;
  constexpr RecordId kMax = std::numeric_limits<RecordId>::max();
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<RecordId>(c - '0');
    // Tests before multiplying, so the number never overflows. If the maximum were 255, then after
    // 25 a digit 5 passes (25 > 25 is false) and a digit 6 is refused (25 > 24).
    if (number > (kMax - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
  }
  return number;
}

std::optional<Appearance> screenshot_appearance(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  auto theme = deserialize_theme_name(*value);
  // An unknown theme name is treated like no value.
  if (!theme.ok()) return std::nullopt;
  return *theme;
}

}  // namespace planner::workspace

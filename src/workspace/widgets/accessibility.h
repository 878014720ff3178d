#pragma once
// What the widgets of one frame tell assistive tools about themselves. There is no screen
// reader output on this platform; tests read the registry.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/native/geometry.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

// The most of a label an entry holds, then "…": a label of any length (a task's title) is
// cut before it is copied, as a row cuts what it shows.
inline constexpr std::size_t kAccessLabelCodePoints = 1024;

// The label as an entry holds it.
std::string access_label(std::string_view label);

enum class AccessRole : unsigned char { Button, Selectable, CheckBox, Label, TextField, Header };

struct AccessEntry {
  WidgetId id = 0;
  AccessRole role = AccessRole::Button;
  std::string label;
  std::string value;
  bool selected = false;
  // Where the widget was laid out (tests click it there).
  Rect rect{};

  bool operator==(const AccessEntry&) const = default;
};

class AccessibilityRegistry {
 public:
  void clear() { entries_.clear(); }
  void add(AccessEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<AccessEntry>& entries() const { return entries_; }
  // The entry of a widget, or null.
  const AccessEntry* find(WidgetId id) const;
  // The first entry with the label, or null.
  const AccessEntry* find_label(std::string_view label) const;

 private:
  std::vector<AccessEntry> entries_;
};

}  // namespace planner::workspace

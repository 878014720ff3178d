#pragma once
// What the widgets of one frame tell assistive tools about themselves. There is no screen
// reader output on this platform; tests read the registry.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "workspace/widgets/response.h"

namespace planner::workspace {

enum class AccessRole : unsigned char { Button, Selectable, CheckBox, Label, TextField, Header };

struct AccessEntry {
  WidgetId id = 0;
  AccessRole role = AccessRole::Button;
  std::string label;
  std::string value;
  bool selected = false;

  bool operator==(const AccessEntry&) const = default;
};

class AccessibilityRegistry {
 public:
  void clear() {
    entries_.clear();
    rects_.clear();
  }
  void add(AccessEntry entry) { entries_.push_back(std::move(entry)); }
  // Where a reported widget lies on the screen this frame (tests find widgets by it).
  void place(WidgetId id, const Rect& rect) { rects_[id] = rect; }
  std::optional<Rect> rect_of(WidgetId id) const;
  // The rectangle of the first entry with the label.
  std::optional<Rect> rect_of_label(std::string_view label) const;
  const std::vector<AccessEntry>& entries() const { return entries_; }
  // The entry of a widget, or null.
  const AccessEntry* find(WidgetId id) const;
  // The first entry with the label, or null.
  const AccessEntry* find_label(std::string_view label) const;

 private:
  std::vector<AccessEntry> entries_;
  std::unordered_map<WidgetId, Rect> rects_;
};

}  // namespace planner::workspace

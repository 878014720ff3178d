#include "workspace/widgets/accessibility.h"

namespace planner::workspace {

const AccessEntry* AccessibilityRegistry::find(WidgetId id) const {
  for (const AccessEntry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

const AccessEntry* AccessibilityRegistry::find_label(std::string_view label) const {
  for (const AccessEntry& e : entries_)
    if (e.label == label) return &e;
  return nullptr;
}

std::optional<Rect> AccessibilityRegistry::rect_of(WidgetId id) const {
  const auto found = rects_.find(id);
  if (found == rects_.end()) return std::nullopt;
  return found->second;
}

std::optional<Rect> AccessibilityRegistry::rect_of_label(std::string_view label) const {
  const AccessEntry* entry = find_label(label);
  return entry ? rect_of(entry->id) : std::nullopt;
}

}  // namespace planner::workspace

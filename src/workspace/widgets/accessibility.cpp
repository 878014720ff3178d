/*
 * Cuts labels to the length limit and finds entries by a scan in the order they were added; a
 * returned pointer holds only until the registry next changes.
 */
#include "workspace/widgets/accessibility.h"

#include "base/text_cut.h"

namespace planner::workspace {

std::string access_label(std::string_view label) { return cut_copy(label, kAccessLabelCodePoints); }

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

}  // namespace planner::workspace

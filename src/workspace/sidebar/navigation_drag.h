#pragma once
// The payload of a navigation entry dragged in the navigation list's edit mode.

#include <string_view>

#include "model/navigation/navigation_types.h"

namespace planner::workspace {

struct NavigationDrag {
  static constexpr std::string_view kDragKind = "navigation-entry";
  NavigationEntry entry;
};

}  // namespace planner::workspace

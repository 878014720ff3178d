#pragma once
// The view each navigation item opens.

#include "model/navigation/navigation_types.h"
#include "model/view.h"

namespace planner::workspace {

View navigation_item_view(NavigationItem item);

}  // namespace planner::workspace

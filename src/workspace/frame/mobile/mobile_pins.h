#pragma once
// The two views the bottom bar offers between Menu and Add task.

#include <utility>

#include "model/navigation/navigation_types.h"
#include "model/plan.h"

namespace planner::workspace {

// The stored pins (inbox and calendar by default) with each one whose feature is hidden
// replaced for the bar alone: a hidden first pin by inbox (and, when the second is inbox,
// the pair becomes today and inbox), a hidden second pin by today beside inbox, else by inbox.
// The plan's pins stay as they are.
std::pair<NavigationItem, NavigationItem> effective_mobile_pins(const Plan& plan);

}  // namespace planner::workspace

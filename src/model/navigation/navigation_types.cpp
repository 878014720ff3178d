/*
 * Fixes the group of each navigation item and derives every group's item list from that one
 * mapping, in the order of kAllNavigationItems. Projects and Tags are named by no case, so their
 * lists are empty.
 */
#include "model/navigation/navigation_types.h"

namespace planner {

NavigationGroup default_group(NavigationItem item) {
  switch (item) {
    case NavigationItem::Today:
    case NavigationItem::Inbox:
    case NavigationItem::Someday:
      return NavigationGroup::Tasks;
    case NavigationItem::Planner:
    case NavigationItem::Upcoming:
    case NavigationItem::Calendar:
      return NavigationGroup::Planning;
    case NavigationItem::Board:
    case NavigationItem::Matrix:
    case NavigationItem::Timeline:
    case NavigationItem::Habits:
      return NavigationGroup::Tools;
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return NavigationGroup::Tools;
}

std::vector<NavigationItem> default_items(NavigationGroup group) {
  std::vector<NavigationItem> items;
  for (NavigationItem item : kAllNavigationItems)
    if (default_group(item) == group) items.push_back(item);
  return items;
}

}  // namespace planner

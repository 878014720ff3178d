/*
 * Maps each navigation item to the view kind of the same name, which converts implicitly to a
 * View.
 */
#include "workspace/planning/navigation_item_view.h"

namespace planner::workspace {

View navigation_item_view(NavigationItem item) {
  // Without a default label, compilers can warn when a new item has no case here.
  switch (item) {
    case NavigationItem::Today:
      return ViewKind::Today;
    case NavigationItem::Inbox:
      return ViewKind::Inbox;
    case NavigationItem::Someday:
      return ViewKind::Someday;
    case NavigationItem::Planner:
      return ViewKind::Planner;
    case NavigationItem::Upcoming:
      return ViewKind::Upcoming;
    case NavigationItem::Calendar:
      return ViewKind::Calendar;
    case NavigationItem::Board:
      return ViewKind::Board;
    case NavigationItem::Matrix:
      return ViewKind::Matrix;
    case NavigationItem::Timeline:
      return ViewKind::Timeline;
    case NavigationItem::Habits:
      return ViewKind::Habits;
  }
  // Reached only by a value outside the listed items, which then opens Today.
  return ViewKind::Today;
}

}  // namespace planner::workspace

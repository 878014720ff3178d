/*
 * Replaces pins of hidden features for display, the first slot before the second, so that two
 * different pins stay different.
 */
#include "workspace/frame/mobile/mobile_pins.h"

#include "model/navigation/features.h"
#include "workspace/sidebar/navigation_entries.h"

namespace planner::workspace {

namespace {

bool item_hidden(const Plan& plan, NavigationItem item) {
  // An entry that belongs to no feature cannot be hidden.
  const std::optional<AppFeature> feature = navigation_entry_feature(NavigationEntry::of_item(item));
  return feature && !feature_enabled(plan, *feature);
}

}  // namespace

std::pair<NavigationItem, NavigationItem> effective_mobile_pins(const Plan& plan) {
  auto [first, second] = plan.navigation_order.effective_mobile_pins();
  if (item_hidden(plan, first)) {
    first = NavigationItem::Inbox;
    // Inbox in both slots would show one button twice, so the first becomes Today.
    if (second == NavigationItem::Inbox) return {NavigationItem::Today, NavigationItem::Inbox};
  }
  // Looks at `first` as already replaced: Calendar and Board, both hidden, become Inbox and then
  // Today.
  if (item_hidden(plan, second))
    second = first == NavigationItem::Inbox ? NavigationItem::Today : NavigationItem::Inbox;
  return {first, second};
}

}  // namespace planner::workspace

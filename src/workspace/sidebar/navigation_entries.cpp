/*
 * Answers the navigation list's questions about an entry by sorting it into one of two groups.
 * Sections (Projects, Tags) have fixed labels and icons and no view; items lead to a view, and
 * label and feature are derived from that view. Visibility builds on the same chain: entry to
 * view, view to feature, and if no feature results, the plan's navigation order decides. Reading
 * and writing visibility take the same branch, so they always address the same switch.
 */
#include "workspace/sidebar/navigation_entries.h"

#include <iterator>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/planning/navigation_item_view.h"
#include "workspace/planning/view_descriptors.h"
#include "workspace/planning/view_switch.h"
#include "workspace/planning/view_title.h"

namespace planner::workspace {

namespace {

// In NavigationItem order.
constexpr Icon kItemIcons[] = {Icon::Today,    Icon::Inbox, Icon::Someday, Icon::Calendar, Icon::Upcoming,
                               Icon::Calendar, Icon::Board, Icon::Matrix,  Icon::Timeline, Icon::Habits};
// The table is indexed by the enum's value, so a new item without an icon must stop the build
// instead of reading past the end. The check compares sizes only; the order has to be kept by
// hand.
static_assert(std::size(kItemIcons) == std::size(kAllNavigationItems));

}  // namespace

std::string navigation_entry_label(const Plan& plan, NavigationEntry entry) {
  switch (entry.kind) {
    case NavigationEntry::Kind::Projects:
      return bilingual("Проекты", "Projects");
    case NavigationEntry::Kind::Tags:
      return bilingual("Теги", "Tags");
    case NavigationEntry::Kind::Item:
      break;
  }
  // Handled before view_title so that the list gets the short name.
  if (entry.item == NavigationItem::Matrix) return bilingual("Матрица", "Matrix");
  return view_title(plan, navigation_item_view(entry.item));
}

Icon navigation_item_icon(NavigationItem item) { return kItemIcons[static_cast<std::size_t>(item)]; }

Icon navigation_entry_icon(NavigationEntry entry) {
  switch (entry.kind) {
    case NavigationEntry::Kind::Projects:
      return Icon::Note;
    case NavigationEntry::Kind::Tags:
      return Icon::Tag;
    case NavigationEntry::Kind::Item:
      break;
  }
  return navigation_item_icon(entry.item);
}

std::optional<View> navigation_entry_view(NavigationEntry entry) {
  if (entry.kind != NavigationEntry::Kind::Item) return std::nullopt;
  return navigation_item_view(entry.item);
}

bool navigation_entry_counts(NavigationEntry entry) {
  return entry.kind == NavigationEntry::Kind::Item &&
         (entry.item == NavigationItem::Today || entry.item == NavigationItem::Inbox);
}

std::optional<AppFeature> navigation_entry_feature(NavigationEntry entry) {
  const std::optional<View> view = navigation_entry_view(entry);
  // A section has no view and so no feature; an item's view may also have none. Both cases give
  // nullopt and leave the entry to the navigation order.
  return view ? view_descriptor(view->kind()).feature : std::nullopt;
}

bool navigation_entry_shown(const Plan& plan, NavigationEntry entry) {
  if (const std::optional<AppFeature> feature = navigation_entry_feature(entry)) return feature_enabled(plan, *feature);
  return plan.navigation_order.is_entry_visible(entry);
}

// For an entry with a feature, asking for the state it already has returns false without touching
// the plan. This switches the feature itself: hiding such an entry here disables its feature for
// everything that asks feature_enabled.
bool set_navigation_entry_shown(Plan& plan, NavigationEntry entry, bool shown) {
  if (const std::optional<AppFeature> feature = navigation_entry_feature(entry)) {
    if (feature_enabled(plan, *feature) == shown) return false;
    plan.set_feature_enabled(*feature, shown);
    return true;
  }
  return plan.navigation_order.set_entry_visible(entry, shown);
}

}  // namespace planner::workspace

#pragma once
// The user's arrangement of the sidebar, the mobile shortcut slots and hidden features.

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace planner {

// Declaration order is also the sort order.
enum class NavigationItem : std::uint8_t {
  Today,
  Inbox,
  Someday,
  Planner,
  Upcoming,
  Calendar,
  Board,
  Matrix,
  Timeline,
  Habits
};

enum class NavigationGroup : std::uint8_t { Tasks, Planning, Tools, Projects, Tags };

enum class AppFeature : std::uint8_t {
  Planner,
  Upcoming,
  Calendar,
  DaySchedule,
  Board,
  Matrix,
  Timeline,
  Habits,
  FocusTimer,
  Search
};

// One sidebar entry: an item, the projects section or the tags section.
// Sorts: every item in item order, then projects, then tags.
struct NavigationEntry {
  enum class Kind : std::uint8_t { Item, Projects, Tags };
  Kind kind = Kind::Item;
  NavigationItem item = NavigationItem::Today;  // meaningful only for Kind::Item

  static NavigationEntry of_item(NavigationItem item) { return {Kind::Item, item}; }
  static NavigationEntry projects() { return {Kind::Projects, NavigationItem::Today}; }
  static NavigationEntry tags() { return {Kind::Tags, NavigationItem::Today}; }

  bool operator==(const NavigationEntry& other) const {
    return kind == other.kind && (kind != Kind::Item || item == other.item);
  }
  std::strong_ordering operator<=>(const NavigationEntry& other) const {
    if (kind != other.kind) return kind <=> other.kind;
    if (kind == Kind::Item) return item <=> other.item;
    return std::strong_ordering::equal;
  }
};

struct NavigationOrder {
  std::vector<NavigationGroup> groups;
  std::map<NavigationGroup, std::vector<NavigationItem>> items;
  std::set<NavigationItem> hidden_items;
  std::optional<std::pair<NavigationItem, NavigationItem>> mobile_pins;
  std::vector<NavigationEntry> entries;
  std::set<NavigationEntry> hidden_sections;

  bool operator==(const NavigationOrder&) const = default;

  // Stored values are never trusted as complete: every reader goes through these, so
  // duplicates, missing values and items stored under a foreign group do no harm
  // (navigation_order.cpp).

  // All five groups: the stored ones (first occurrence kept), then the missing ones.
  std::vector<NavigationGroup> normalized_groups() const;
  // The group's items: the stored ones that belong to it (first occurrence kept), then its
  // missing default items. An item never leaves its default group.
  std::vector<NavigationItem> normalized_items(NavigationGroup group) const;
  // The twelve entries that `groups` and `items` imply.
  std::vector<NavigationEntry> grouped_entries() const;
  // The sidebar's effective order (twelve entries): the stored `entries` first, then the
  // grouped entries they lack.
  std::vector<NavigationEntry> normalized_entries() const;
  // True when the order behaves exactly like the default one (writers then leave it out).
  bool is_default() const;
  // Moves `entry` to just before (or after) `target` in the effective order; an order equal
  // to the derived one is stored as empty `entries`. Returns whether anything changed.
  bool move_entry(NavigationEntry entry, NavigationEntry target, bool after);

  bool is_item_visible(NavigationItem item) const;
  // Items through `hidden_items`, the projects and tags sections through `hidden_sections`.
  bool is_entry_visible(NavigationEntry entry) const;
  // Shows or hides the entry; returns true when the hidden set changed.
  bool set_entry_visible(NavigationEntry entry, bool visible);

  // The two shortcut items of the narrow layout: the stored pair, or inbox and calendar when
  // none is stored or it holds one item twice.
  std::pair<NavigationItem, NavigationItem> effective_mobile_pins() const;
  // Puts the item into slot 0 or 1 (swapping when it sits in the other slot); the default
  // pair is stored as absent. Returns true when something changed; a slot above 1 changes nothing.
  bool set_mobile_pin(std::size_t slot, NavigationItem item);
};

// The group an item belongs to by default.
NavigationGroup default_group(NavigationItem item);
// The items whose default group is `group`, in item order.
std::vector<NavigationItem> default_items(NavigationGroup group);

inline constexpr NavigationItem kAllNavigationItems[] = {
    NavigationItem::Today,    NavigationItem::Inbox,    NavigationItem::Someday, NavigationItem::Planner,
    NavigationItem::Upcoming, NavigationItem::Calendar, NavigationItem::Board,   NavigationItem::Matrix,
    NavigationItem::Timeline, NavigationItem::Habits};
inline constexpr NavigationGroup kAllNavigationGroups[] = {NavigationGroup::Tasks, NavigationGroup::Planning,
                                                           NavigationGroup::Tools, NavigationGroup::Projects,
                                                           NavigationGroup::Tags};
inline constexpr AppFeature kAllAppFeatures[] = {
    AppFeature::Planner, AppFeature::Upcoming, AppFeature::Calendar, AppFeature::DaySchedule, AppFeature::Board,
    AppFeature::Matrix,  AppFeature::Timeline, AppFeature::Habits,   AppFeature::FocusTimer,  AppFeature::Search};

}  // namespace planner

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
};

// The group an item belongs to by default.
NavigationGroup default_group(NavigationItem item);
// The items whose default group is `group`, in item order.
std::vector<NavigationItem> default_items(NavigationGroup group);

inline constexpr NavigationItem kAllNavigationItems[] = {
    NavigationItem::Today,    NavigationItem::Inbox,  NavigationItem::Someday, NavigationItem::Planner,
    NavigationItem::Upcoming, NavigationItem::Calendar, NavigationItem::Board, NavigationItem::Matrix,
    NavigationItem::Timeline, NavigationItem::Habits};
inline constexpr NavigationGroup kAllNavigationGroups[] = {NavigationGroup::Tasks, NavigationGroup::Planning,
                                                           NavigationGroup::Tools, NavigationGroup::Projects,
                                                           NavigationGroup::Tags};
inline constexpr AppFeature kAllAppFeatures[] = {
    AppFeature::Planner, AppFeature::Upcoming, AppFeature::Calendar,  AppFeature::DaySchedule,
    AppFeature::Board,   AppFeature::Matrix,   AppFeature::Timeline,  AppFeature::Habits,
    AppFeature::FocusTimer, AppFeature::Search};

}  // namespace planner

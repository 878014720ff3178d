/*
 * Turns the stored, possibly incomplete sidebar arrangement into a full one on each read, and
 * writes changes back in their shortest form. Groups and items are completed first and flattened
 * into the grouped entries; the user's own entry order is then laid over those. The readers leave
 * the stored fields as they are, and each method that writes them returns whether something
 * changed.
 */
#include <algorithm>

#include "model/first_occurrences.h"
#include "model/navigation/navigation_types.h"

namespace planner {

namespace {

constexpr std::pair<NavigationItem, NavigationItem> kDefaultMobilePins{NavigationItem::Inbox, NavigationItem::Calendar};

bool holds_entry(const std::vector<NavigationEntry>& entries, NavigationEntry entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

}  // namespace

std::vector<NavigationGroup> NavigationOrder::normalized_groups() const {
  // The filter accepts every group, so only repeats are dropped.
  std::vector<NavigationGroup> result = first_occurrences(groups, [](NavigationGroup) { return true; });
  append_missing(result, kAllNavigationGroups);
  return result;
}

std::vector<NavigationItem> NavigationOrder::normalized_items(NavigationGroup group) const {
  std::vector<NavigationItem> result;
  if (auto stored = items.find(group); stored != items.end())
    result = first_occurrences(stored->second, [group](NavigationItem item) { return default_group(item) == group; });
  append_missing(result, default_items(group));
  return result;
}

std::vector<NavigationEntry> NavigationOrder::grouped_entries() const {
  std::vector<NavigationEntry> result;
  // Projects and Tags own no items and give one section entry each; the other groups give their
  // ten items, which makes twelve.
  for (NavigationGroup group : normalized_groups()) {
    if (group == NavigationGroup::Projects) {
      result.push_back(NavigationEntry::projects());
    } else if (group == NavigationGroup::Tags) {
      result.push_back(NavigationEntry::tags());
    } else {
      for (NavigationItem item : normalized_items(group)) result.push_back(NavigationEntry::of_item(item));
    }
  }
  return result;
}

std::vector<NavigationEntry> NavigationOrder::normalized_entries() const {
  const std::vector<NavigationEntry> grouped = grouped_entries();
  std::vector<NavigationEntry> result =
      first_occurrences(entries, [&grouped](NavigationEntry entry) { return holds_entry(grouped, entry); });
  append_missing(result, grouped);
  return result;
}

bool NavigationOrder::is_default() const {
  if (mobile_pins || !entries.empty() || !hidden_items.empty() || !hidden_sections.empty()) return false;
  const std::vector<NavigationGroup> normal_groups = normalized_groups();
  if (!std::equal(std::begin(kAllNavigationGroups), std::end(kAllNavigationGroups), normal_groups.begin(),
                  normal_groups.end()))
    return false;
  // Compared after repair, so a stored list that comes out as the default one still counts as
  // default.
  return std::all_of(items.begin(), items.end(), [this](const auto& stored) {
    return normalized_items(stored.first) == default_items(stored.first);
  });
}

bool NavigationOrder::move_entry(NavigationEntry entry, NavigationEntry target, bool after) {
  if (entry == target) return false;
  std::vector<NavigationEntry> order = normalized_entries();
  const auto from = std::find(order.begin(), order.end(), entry);
  const auto to = std::find(order.begin(), order.end(), target);
  if (from == order.end() || to == order.end()) return false;
  // Kept as offsets because the erase below invalidates iterators.
  const std::ptrdiff_t i = from - order.begin();
  const std::ptrdiff_t j = to - order.begin();
  // The place in the list once the entry is out: the target's index, plus one to land behind it,
  // minus one if the entry stood before it and its removal shifts the target left. Moving index 1
  // to before index 2 gives 2 + 0 - 1 = 1, its own place, so nothing is written.
  const std::ptrdiff_t f = j + (after ? 1 : 0) - (i < j ? 1 : 0);
  if (f == i) return false;
  order.erase(from);
  order.insert(order.begin() + f, entry);
  // grouped_entries does not read `entries`, so once they are empty the order follows `groups` and
  // `items` again.
  if (order == grouped_entries()) order.clear();
  entries = std::move(order);
  return true;
}

bool NavigationOrder::is_item_visible(NavigationItem item) const { return !hidden_items.contains(item); }

bool NavigationOrder::is_entry_visible(NavigationEntry entry) const {
  if (entry.kind == NavigationEntry::Kind::Item) return is_item_visible(entry.item);
  return !hidden_sections.contains(entry);
}

bool NavigationOrder::set_entry_visible(NavigationEntry entry, bool visible) {
  if (entry.kind == NavigationEntry::Kind::Item) {
    return visible ? hidden_items.erase(entry.item) > 0 : hidden_items.insert(entry.item).second;
  }
  // Rebuilt from the kind alone, so an item value left in a section entry is not stored.
  const NavigationEntry section =
      entry.kind == NavigationEntry::Kind::Projects ? NavigationEntry::projects() : NavigationEntry::tags();
  return visible ? hidden_sections.erase(section) > 0 : hidden_sections.insert(section).second;
}

std::pair<NavigationItem, NavigationItem> NavigationOrder::effective_mobile_pins() const {
  if (!mobile_pins || mobile_pins->first == mobile_pins->second) return kDefaultMobilePins;
  return *mobile_pins;
}

bool NavigationOrder::set_mobile_pin(std::size_t slot, NavigationItem item) {
  if (slot > 1) return false;
  // Starting from the effective pair replaces a stored pair that holds one item twice.
  auto pins = effective_mobile_pins();
  NavigationItem& chosen = slot == 0 ? pins.first : pins.second;
  NavigationItem& other = slot == 0 ? pins.second : pins.first;
  if (chosen == item) return false;
  // Swapping keeps the two slots different; plain assignment would put the item in both.
  if (other == item)
    std::swap(chosen, other);
  else
    chosen = item;
  if (pins == kDefaultMobilePins)
    mobile_pins.reset();
  else
    mobile_pins = pins;
  return true;
}

}  // namespace planner

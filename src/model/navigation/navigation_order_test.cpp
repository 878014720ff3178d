/*
 * Exercises the rules of the sidebar order, the mobile pins and the feature switches. Stored
 * fields are set directly to incomplete or repeated values, and the readers must still return full
 * lists. Moves are tested by a few hand-written cases and by trying each entry against each
 * target, compared with a plain take-out-and-insert. Some cases compare the whole order with an
 * untouched one, which catches a call that reports no change but still writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/navigation/features.h"
#include "model/navigation/navigation_types.h"

namespace planner {
namespace {

using Item = NavigationItem;
using Group = NavigationGroup;

NavigationEntry item(Item i) { return NavigationEntry::of_item(i); }

// Puts both sections last, as the default group order does, so it fits only arrangements that
// leave them there.
std::vector<NavigationEntry> items_then_sections(std::vector<Item> items) {
  std::vector<NavigationEntry> entries;
  for (Item i : items) entries.push_back(item(i));
  entries.push_back(NavigationEntry::projects());
  entries.push_back(NavigationEntry::tags());
  return entries;
}

// Spelled out instead of built with default_items, so a change in the item order or in an item's
// group makes the tests fail.
const std::vector<NavigationEntry> kDefaultEntries =
    items_then_sections({Item::Today, Item::Inbox, Item::Someday, Item::Planner, Item::Upcoming, Item::Calendar,
                         Item::Board, Item::Matrix, Item::Timeline, Item::Habits});

TEST(NavigationOrderTest, DefaultOrderGivesTheTwelveEntries) {
  // With nothing stored, the whole list comes from filling in what is missing.
  const NavigationOrder order;
  EXPECT_EQ(order.grouped_entries(), kDefaultEntries);
  EXPECT_EQ(order.normalized_entries(), kDefaultEntries);
  EXPECT_TRUE(order.is_default());
}

TEST(NavigationOrderTest, DuplicateGroupsKeepTheFirstAndMissingOnesFollow) {
  NavigationOrder order;
  // The second Tools is dropped and the four absent groups follow in declaration order, so the
  // four items of Tools lead the entries.
  order.groups = {Group::Tools, Group::Tools};
  EXPECT_EQ(order.normalized_groups(),
            (std::vector<Group>{Group::Tools, Group::Tasks, Group::Planning, Group::Projects, Group::Tags}));
  const auto entries = order.normalized_entries();
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_EQ(
      std::vector<NavigationEntry>(entries.begin(), entries.begin() + 4),
      (std::vector<NavigationEntry>{item(Item::Board), item(Item::Matrix), item(Item::Timeline), item(Item::Habits)}));
  EXPECT_FALSE(order.is_default());
}

TEST(NavigationOrderTest, ItemsStoredUnderAForeignGroupStayInTheirOwn) {
  NavigationOrder order;
  // Habits belongs to Tools, so the Tasks list drops it, keeps Today and gains Inbox and Someday.
  // Tools has no stored list and comes out in its default order.
  order.items[Group::Tasks] = {Item::Habits, Item::Today};
  EXPECT_EQ(order.normalized_items(Group::Tasks), (std::vector<Item>{Item::Today, Item::Inbox, Item::Someday}));
  EXPECT_EQ(order.normalized_items(Group::Tools),
            (std::vector<Item>{Item::Board, Item::Matrix, Item::Timeline, Item::Habits}));
  // The stored list normalises to the default one, so the order still behaves as the default.
  EXPECT_TRUE(order.is_default());

  // The second Calendar is a repeat and Today belongs to Tasks. That leaves Calendar ahead of the
  // missing Planner and Upcoming, a real rearrangement, so the order is no longer the default.
  order.items[Group::Planning] = {Item::Calendar, Item::Calendar, Item::Today};
  EXPECT_EQ(order.normalized_items(Group::Planning),
            (std::vector<Item>{Item::Calendar, Item::Planner, Item::Upcoming}));
  EXPECT_FALSE(order.is_default());
}

TEST(NavigationOrderTest, StoredEntriesAreRepairedAgainstTheGroupedOnes) {
  NavigationOrder order;
  // A section and an item, each stored twice: the first of each leads, and the ten other entries
  // follow in default order.
  order.entries = {NavigationEntry::tags(), item(Item::Habits), NavigationEntry::tags(), item(Item::Habits)};
  auto expected = kDefaultEntries;
  expected.erase(std::find(expected.begin(), expected.end(), NavigationEntry::tags()));
  expected.erase(std::find(expected.begin(), expected.end(), item(Item::Habits)));
  expected.insert(expected.begin(), {NavigationEntry::tags(), item(Item::Habits)});
  EXPECT_EQ(order.normalized_entries(), expected);
}

TEST(NavigationOrderTest, MovingTagsAwayAndBackRestoresTheDerivedOrder) {
  NavigationOrder order;
  // Tags goes from place 11 to place 0, which has to be stored.
  ASSERT_TRUE(order.move_entry(NavigationEntry::tags(), item(Item::Today), false));
  ASSERT_FALSE(order.entries.empty());
  EXPECT_EQ(order.entries.front(), NavigationEntry::tags());
  EXPECT_FALSE(order.is_default());

  // Tags now stands at 0 and Projects at 11, so the new place is 11 + 1 - 1 = 11. That is the
  // derived order again, so `entries` must be emptied, not filled with a copy of it.
  ASSERT_TRUE(order.move_entry(NavigationEntry::tags(), NavigationEntry::projects(), true));
  EXPECT_TRUE(order.entries.empty());
  EXPECT_TRUE(order.is_default());
}

TEST(NavigationOrderTest, MovesThatKeepThePlaceReportNoChange) {
  NavigationOrder order;
  // Inbox stands at 1. Before Someday gives 2 + 0 - 1 = 1 and after Today gives 0 + 1 - 0 = 1, its
  // own place both times; a move next to itself is turned down first.
  EXPECT_FALSE(order.move_entry(item(Item::Inbox), item(Item::Someday), false));
  EXPECT_FALSE(order.move_entry(item(Item::Inbox), item(Item::Today), true));
  EXPECT_FALSE(order.move_entry(item(Item::Inbox), item(Item::Inbox), true));
  EXPECT_EQ(order, NavigationOrder{});
}

// The plain reading of a move: take the entry out, then put it next to the target.
std::vector<NavigationEntry> reference_move(std::vector<NavigationEntry> order, NavigationEntry entry,
                                            NavigationEntry target, bool after) {
  // Both entries must be in `order`, since erase and the step past the target need a valid
  // position. The target is looked up after the erase, so no index needs correcting as it does in
  // move_entry.
  if (entry == target) return order;
  order.erase(std::find(order.begin(), order.end(), entry));
  auto at = std::find(order.begin(), order.end(), target);
  order.insert(after ? at + 1 : at, entry);
  return order;
}

// Twelve entries give 12 x 12 x 2 = 288 moves. Each begins with a fresh copy of `start`, so no
// move builds on another.
void check_every_move(const NavigationOrder& start) {
  const auto before = start.normalized_entries();
  for (NavigationEntry from : before) {
    for (NavigationEntry to : before) {
      for (bool after : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "from " << int(from.kind) << "/" << int(from.item) << " to "
                                          << int(to.kind) << "/" << int(to.item) << " after " << after);
        NavigationOrder order = start;
        const auto expected = reference_move(before, from, to, after);
        const bool changed = order.move_entry(from, to, after);
        EXPECT_EQ(changed, expected != before);
        EXPECT_EQ(order.normalized_entries(), expected);
        // A move without effect must also leave incomplete stored `entries` as they were, not
        // replace them with the completed list.
        if (!changed) {
          EXPECT_EQ(order, start);
        }
        // Checks both directions: `entries` is empty exactly when the result is the derived order.
        // For moves without effect this relies on `start` itself keeping that rule.
        EXPECT_EQ(order.entries.empty(), expected == order.grouped_entries());
      }
    }
  }
}

TEST(NavigationOrderTest, EveryMoveInTheDefaultOrderMatchesTheReference) { check_every_move(NavigationOrder{}); }

TEST(NavigationOrderTest, EveryMoveInARearrangedOrderMatchesTheReference) {
  NavigationOrder order;
  // The derived order begins Tags, Habits, Board, while the two stored entries make the effective
  // one begin Calendar, Projects. Moves are thus tried where the two orders differ and `entries`
  // is incomplete.
  order.groups = {Group::Tags, Group::Tools};
  order.items[Group::Tools] = {Item::Habits};
  order.entries = {item(Item::Calendar), NavigationEntry::projects()};
  check_every_move(order);
}

TEST(NavigationOrderTest, HidingAndShowingEntries) {
  NavigationOrder order;
  EXPECT_TRUE(order.set_entry_visible(NavigationEntry::projects(), false));
  EXPECT_EQ(order.hidden_sections, std::set<NavigationEntry>{NavigationEntry::projects()});
  // Hiding it again finds it in the set already, so nothing changed.
  EXPECT_FALSE(order.set_entry_visible(NavigationEntry::projects(), false));
  EXPECT_FALSE(order.is_entry_visible(NavigationEntry::projects()));
  EXPECT_TRUE(order.is_entry_visible(NavigationEntry::tags()));

  // An item goes into its own set, so the set of sections still holds just the projects one.
  EXPECT_TRUE(order.set_entry_visible(item(Item::Board), false));
  EXPECT_EQ(order.hidden_items, std::set<Item>{Item::Board});
  EXPECT_FALSE(order.is_item_visible(Item::Board));
  EXPECT_FALSE(order.is_entry_visible(item(Item::Board)));
  EXPECT_EQ(order.hidden_sections.size(), 1u);
  EXPECT_FALSE(order.is_default());

  EXPECT_TRUE(order.set_entry_visible(item(Item::Board), true));
  EXPECT_FALSE(order.set_entry_visible(item(Item::Board), true));
  EXPECT_TRUE(order.set_entry_visible(NavigationEntry::projects(), true));
  // Both sets are empty again, which is_default requires.
  EXPECT_TRUE(order.is_default());
}

TEST(NavigationOrderTest, MobilePinsFallBackToInboxAndCalendar) {
  const std::pair kDefaultPins{Item::Inbox, Item::Calendar};
  NavigationOrder order;
  EXPECT_EQ(order.effective_mobile_pins(), kDefaultPins);
  // One item in both slots is not a usable pair, so the default shows instead.
  order.mobile_pins = {Item::Board, Item::Board};
  EXPECT_EQ(order.effective_mobile_pins(), kDefaultPins);
  order.mobile_pins = {Item::Board, Item::Today};
  EXPECT_EQ(order.effective_mobile_pins(), std::pair(Item::Board, Item::Today));
  // A stored pair, even the default one, is not the default order.
  order.mobile_pins = kDefaultPins;
  EXPECT_FALSE(order.is_default());
}

TEST(NavigationOrderTest, PinningSwapsReplacesAndStoresTheDefaultAsAbsent) {
  NavigationOrder order;
  // Calendar already sits in slot 1, so the two items trade places.
  EXPECT_TRUE(order.set_mobile_pin(0, Item::Calendar));
  EXPECT_EQ(order.mobile_pins, std::pair(Item::Calendar, Item::Inbox));
  // Swapping back yields the default pair, which is stored as no pair at all.
  EXPECT_TRUE(order.set_mobile_pin(0, Item::Inbox));
  EXPECT_EQ(order.mobile_pins, std::nullopt);

  // Slot 2 does not exist, and slot 1 already holds Calendar by default, so neither call may store
  // a pair.
  EXPECT_FALSE(order.set_mobile_pin(2, Item::Board));
  EXPECT_FALSE(order.set_mobile_pin(1, Item::Calendar));
  EXPECT_EQ(order, NavigationOrder{});

  EXPECT_TRUE(order.set_mobile_pin(1, Item::Board));
  EXPECT_EQ(order.mobile_pins, std::pair(Item::Inbox, Item::Board));

  // A broken stored pair is repaired from the effective one.
  order.mobile_pins = {Item::Habits, Item::Habits};
  // The stored pair reads as Inbox and Calendar, so slot 1 changes from Calendar to Habits and
  // slot 0 becomes Inbox. Judged by the raw pair, the call would have found Habits in place and
  // changed nothing.
  EXPECT_TRUE(order.set_mobile_pin(1, Item::Habits));
  EXPECT_EQ(order.mobile_pins, std::pair(Item::Inbox, Item::Habits));
}

TEST(FeatureTest, SwitchingOneFeatureOffLeavesTheOthersOn) {
  Plan plan;
  for (AppFeature feature : kAllAppFeatures) EXPECT_TRUE(feature_enabled(plan, feature));
  plan.set_feature_enabled(AppFeature::Board, false);
  // Switching Board off twice must still be undone by switching it on once.
  plan.set_feature_enabled(AppFeature::Board, false);
  for (AppFeature feature : kAllAppFeatures) EXPECT_EQ(feature_enabled(plan, feature), feature != AppFeature::Board);
  plan.set_feature_enabled(AppFeature::Board, true);
  EXPECT_TRUE(plan.disabled_features.empty());
}

}  // namespace
}  // namespace planner

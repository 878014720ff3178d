/*
 * Checks what survives when one plan replaces another, and how the helpers that compare parts of a
 * plan treat order, keys and letter case. The replacement tests start from current_plan, whose
 * unusual values make it visible which side a field came from. They then compare whole plans, so a
 * field carried over by mistake fails as surely as one that was lost.
 */
#include <gtest/gtest.h>

#include "model/plan.h"
#include "model/plan_compare.h"

namespace planner {
namespace {

const Date kDay = Date::ymd(2025, 6, 2);

// Reminders are matched by task and moment alone, so tests can give the same reminder two titles
// to see whose copy is kept.
Reminder reminder(RecordId task, std::uint32_t hour, std::string title) {
  return Reminder{task, DateTime{kDay, TimeOfDay::hms(hour, 0)}, std::move(title)};
}

// A current plan whose every field differs from the default plan's.
Plan current_plan() {
  Plan plan;
  plan.version = 1;
  plan.next_id = 50;
  plan.local_id_floor = 30;
  (void)plan.add_task("current task", {}, kDay, false);
  plan.work_start = TimeOfDay::hms(8, 0);
  plan.timer = TimerSettings{50, 10, 30, 2, false};
  plan.dark = false;
  plan.appearance = Appearance::Dracula;
  plan.language = Language::Russian;
  plan.accent = Accent::Pink;
  plan.interface_font = InterfaceFont::LiberationMono;
  plan.interface_scale = 140;
  plan.disabled_features = {AppFeature::Board};
  plan.collapsed_navigation = {NavigationGroup::Tools};
  plan.navigation_order.hidden_items = {NavigationItem::Habits};
  plan.archive_immediately = false;
  plan.reminders = {reminder(1, 9, "a"), reminder(2, 10, "b")};
  return plan;
}

TEST(ReplacePlanTest, DeviceSettingsCountersAndRemindersSurvive) {
  Plan current = current_plan();
  Plan other;
  other.next_id = 20;
  (void)other.add_task("other task", {}, kDay, false);
  other.board_order = {20};
  other.day_order[kDay] = {20};
  other.skipped_occurrences = {{20, kDay}};
  other.dark = true;
  other.timer = TimerSettings{};
  other.archive_immediately = true;
  other.language = Language::English;
  other.reminders = {reminder(2, 10, "b as the other plan has it"), reminder(3, 11, "c")};

  // Starting from the other plan and overwriting just the surviving fields means that tasks,
  // orders, timer and every other field must come from the other plan.
  Plan expected = other;
  // Expecting the current plan's counter is right only while it is the larger one, so this is
  // checked before the replacement.
  ASSERT_GT(current.next_id, other.next_id);
  expected.next_id = current.next_id;
  expected.local_id_floor = 30;
  expected.language = Language::Russian;
  expected.interface_font = InterfaceFont::LiberationMono;
  expected.appearance = Appearance::Dracula;
  expected.accent = Accent::Pink;
  expected.interface_scale = 140;
  expected.disabled_features = {AppFeature::Board};
  expected.collapsed_navigation = {NavigationGroup::Tools};
  expected.navigation_order = current.navigation_order;
  // The shared reminder once (the other plan's), then the one only the current plan held.
  expected.reminders = {reminder(2, 10, "b as the other plan has it"), reminder(3, 11, "c"), reminder(1, 9, "a")};

  current.replace_with(other);
  EXPECT_EQ(current, expected);
}

TEST(ReplacePlanTest, CountersTakeTheLargerValue) {
  struct Case {
    RecordId current_next, other_next;
    std::optional<RecordId> current_floor, other_floor, floor;
    RecordId next;
  };
  // Columns follow Case: both next identifiers, both floors, the expected floor, the expected next
  // identifier. In {1, 1, 9, 7, 9, 1} the floors 9 and 7 give 9; with one floor absent the other
  // is taken, and with both absent the result stays absent.
  const Case cases[] = {
      {50, 20, {}, {}, {}, 50}, {20, 50, {}, {}, {}, 50}, {1, 1, 7, {}, 7, 1},
      {1, 1, {}, 7, 7, 1},      {1, 1, 9, 7, 9, 1},       {1, 1, 7, 9, 9, 1},
  };
  for (const Case& c : cases) {
    Plan current;
    current.next_id = c.current_next;
    current.local_id_floor = c.current_floor;
    Plan other;
    other.next_id = c.other_next;
    other.local_id_floor = c.other_floor;
    current.replace_with(other);
    EXPECT_EQ(current.next_id, c.next);
    EXPECT_EQ(current.local_id_floor, c.floor);
  }
}

TEST(ReplacePlanTest, ReplacingByItselfChangesNothing) {
  Plan plan = current_plan();
  const Plan before = plan;
  // The parameter is a copy, so moving reminders out of the plan leaves the argument intact. The
  // copy already holds each reminder, so none is appended twice.
  plan.replace_with(plan);
  EXPECT_EQ(plan, before);
}

TEST(PlanCompareTest, DayOrdersCompareTheirListsInOrder) {
  // The same identifiers on the same day in another sequence must count as different, since the
  // sequence is what a day order records.
  const std::map<Date, std::vector<RecordId>> a{{kDay, {1, 2}}};
  const std::map<Date, std::vector<RecordId>> b{{kDay, {2, 1}}};
  EXPECT_TRUE(day_order_eq(a, a));
  EXPECT_FALSE(day_order_eq(a, b));
  // An equal list under another day differs too, so keys are compared as well as lists.
  EXPECT_FALSE(day_order_eq(a, {{*kDay.succ(), {1, 2}}}));
  EXPECT_FALSE(day_order_eq(a, {}));
}

TEST(PlanCompareTest, SortedCollections) {
  // succ() gives an optional; it can be dereferenced here because 2 June 2025 has a following day.
  const Date next = *kDay.succ();
  EXPECT_TRUE(skipped_occurrences_eq({{1, kDay}}, {{1, kDay}}));
  EXPECT_FALSE(skipped_occurrences_eq({{1, kDay}}, {{1, next}}));
  EXPECT_TRUE(purged_series_completions_eq({{4, {kDay, next}}}, {{4, {kDay, next}}}));
  EXPECT_FALSE(purged_series_completions_eq({{4, {kDay, next}}}, {{4, {kDay, kDay}}}));
  // Listing the same days in another sequence makes no difference to a set, unlike the day orders
  // above.
  EXPECT_TRUE(date_set_eq({kDay, next}, {next, kDay}));
  EXPECT_FALSE(date_set_eq({kDay}, {kDay, next}));
}

TEST(PlanCompareTest, RemovingAnOriginReportsWhetherItWasThere) {
  std::set<std::string> origins{"https://a.example", "https://b.example"};
  // Keys match exactly, including case: "A.example" does not remove "a.example". Both failed
  // removals must leave the two entries in place.
  EXPECT_FALSE(sync_map_remove_key(origins, "https://A.example"));
  EXPECT_FALSE(sync_map_remove_key(origins, "https://c.example"));
  EXPECT_EQ(origins.size(), 2u);
  EXPECT_TRUE(sync_map_remove_key(origins, "https://a.example"));
  EXPECT_EQ(origins, std::set<std::string>{"https://b.example"});
}

}  // namespace
}  // namespace planner

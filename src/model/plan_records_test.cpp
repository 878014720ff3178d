/*
 * Pins down the default values, equality and copying of the plan's records, along with repeat
 * rules and navigation entries. The two field-by-field equality tests share one scheme: a table
 * holds one change per field, its size is compared with the type's kFieldCount, and each change is
 * applied to a fresh default value that must then differ from an untouched one. The remaining
 * tests compare chosen pairs, copies or defaults directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/plan.h"

namespace planner {
namespace {

const Date kDay = Date::ymd(2025, 3, 5);

TEST(TaskTest, DefaultTaskIsAsTabled) {
  const Task task;
  EXPECT_EQ(task.id, 0u);
  EXPECT_TRUE(task.title.empty() && task.description.empty() && task.tags.empty() && task.checklist.empty());
  EXPECT_FALSE(task.project || task.start || task.due || task.time || task.estimate_minutes);
  EXPECT_FALSE(task.reminder || task.repeat_template || task.repeat_after_completion || task.event);
  EXPECT_FALSE(task.deferred || task.in_progress || task.completed);
  EXPECT_EQ(task.repeat, Repeat::Never);
  EXPECT_TRUE(task.repeat_rule.is_default());
  EXPECT_FALSE(task.series_id || task.series_date || task.custom_board_column);
  EXPECT_EQ(task.priority, Priority::Normal);
  EXPECT_FALSE(task.completed_on || task.archived || task.trashed);
  EXPECT_EQ(task.focus_sessions, 0u);
}

// One change per field; a field left out of equality makes its row fail.
TEST(TaskTest, EveryFieldTakesPartInEquality) {
  // Each row must move its field off the default. A value equal to the default would leave the two
  // tasks equal and fail the row although the field is compared.
  const std::vector<std::function<void(Task&)>> changes = {
      [](Task& t) { t.id = 7; },
      [](Task& t) { t.title = "x"; },
      [](Task& t) { t.description = "x"; },
      [](Task& t) { t.project = 3; },
      [](Task& t) { t.tags = {"a"}; },
      [](Task& t) {
        t.checklist = {{"a", false}};
      },
      [](Task& t) { t.start = kDay; },
      [](Task& t) { t.due = kDay; },
      [](Task& t) { t.time = TimeOfDay::hms(9, 0); },
      [](Task& t) { t.estimate_minutes = 30; },
      [](Task& t) { t.reminder = true; },
      [](Task& t) { t.repeat = Repeat::Daily; },
      [](Task& t) { t.repeat_rule.weekdays[3] = true; },
      [](Task& t) { t.series_id = 2; },
      [](Task& t) { t.series_date = kDay; },
      [](Task& t) { t.repeat_template = true; },
      [](Task& t) { t.repeat_after_completion = true; },
      [](Task& t) { t.priority = Priority::High; },
      [](Task& t) { t.event = true; },
      [](Task& t) { t.deferred = true; },
      [](Task& t) { t.in_progress = true; },
      [](Task& t) { t.custom_board_column = 4; },
      [](Task& t) { t.completed = true; },
      [](Task& t) { t.completed_on = kDay; },
      [](Task& t) { t.archived = kDay; },
      [](Task& t) { t.trashed = kDay; },
      [](Task& t) { t.focus_sessions = 1; },
  };
  // The count is checked before the loop, and ASSERT stops the test there: the loop tests only the
  // rows it has, so it could not notice a field without one.
  ASSERT_EQ(changes.size(), Task::kFieldCount);
  static_assert(sizeof(Task) > 0);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // A new default task per row keeps earlier changes from adding up, which would let a row pass
    // on another field's difference.
    Task changed;
    changes[i](changed);
    EXPECT_NE(changed, Task{}) << "field " << i + 1;
  }
}

TEST(TaskTest, NestedDifferencesCount) {
  Task a;
  a.tags = {"one", "two"};
  a.checklist = {{"buy", false}};
  Task b = a;
  EXPECT_EQ(a, b);
  // Only the done flag of one checklist entry differs; both lists keep their length and texts.
  b.checklist[0].done = true;
  EXPECT_NE(a, b);
  b = a;
  // The same two tags in another order: tags compare as a sequence, not as a set.
  b.tags = {"two", "one"};
  EXPECT_NE(a, b);
  b = a;
  // Both times are 9:00:00 and differ by 1 in the last argument alone, so equality may not stop at
  // the seconds.
  b.time = TimeOfDay::hms(9, 0, 0, 1);
  a.time = TimeOfDay::hms(9, 0);
  EXPECT_NE(a, b);
}

TEST(PlanTest, DefaultPlanIsAsTabled) {
  const Plan plan;
  EXPECT_EQ(plan.version, 1u);
  EXPECT_EQ(plan.next_id, 1u);
  // An optional is false only when empty, so a floor of 0 would fail here too.
  EXPECT_FALSE(plan.local_id_floor);
  EXPECT_TRUE(plan.tasks.empty() && plan.skipped_occurrences.empty() && plan.purged_series_completions.empty());
  EXPECT_TRUE(plan.projects.empty() && plan.habits.empty() && plan.reminders.empty());
  EXPECT_TRUE(plan.board_columns.empty() && plan.board_order.empty() && plan.day_order.empty());
  EXPECT_EQ(plan.work_start, TimeOfDay::hms(9, 0));
  EXPECT_EQ(plan.work_end, TimeOfDay::hms(17, 0));
  EXPECT_EQ(plan.timer, (TimerSettings{25, 5, 15, 4, true}));
  EXPECT_TRUE(plan.dark);
  EXPECT_EQ(plan.appearance, Appearance::Nord);
  EXPECT_EQ(plan.language, Language::System);
  EXPECT_EQ(plan.accent, Accent::Theme);
  EXPECT_EQ(plan.interface_font, InterfaceFont::Default);
  EXPECT_EQ(plan.interface_scale, 100u);
  EXPECT_TRUE(plan.disabled_features.empty() && plan.collapsed_navigation.empty());
  EXPECT_EQ(plan.navigation_order, NavigationOrder{});
  EXPECT_TRUE(plan.archive_immediately);
}

// Works like the task table above. Plan::kFieldCount is a constant written by hand, so a new field
// needs the constant raised and a row added here; with only one of the two done, the size check
// fails.
TEST(PlanTest, EveryFieldTakesPartInEquality) {
  const std::vector<std::function<void(Plan&)>> changes = {
      [](Plan& p) { p.version = 2; },
      [](Plan& p) { p.next_id = 2; },
      [](Plan& p) { p.local_id_floor = 1; },
      [](Plan& p) { p.tasks.emplace_back(); },
      [](Plan& p) {
        p.skipped_occurrences.insert({1, kDay});
      },
      [](Plan& p) {
        p.purged_series_completions[1] = {kDay, kDay};
      },
      [](Plan& p) { p.projects.emplace_back(); },
      [](Plan& p) { p.habits.emplace_back(); },
      [](Plan& p) { p.reminders.emplace_back(); },
      [](Plan& p) { p.board_columns.emplace_back(); },
      [](Plan& p) { p.board_order.push_back(1); },
      [](Plan& p) { p.day_order[kDay] = {}; },
      [](Plan& p) { p.work_start = TimeOfDay::hms(8, 0); },
      [](Plan& p) { p.work_end = TimeOfDay::hms(18, 0); },
      [](Plan& p) { p.timer.auto_start = false; },
      [](Plan& p) { p.dark = false; },
      [](Plan& p) { p.appearance = Appearance::Dracula; },
      [](Plan& p) { p.language = Language::English; },
      [](Plan& p) { p.accent = Accent::Gray; },
      [](Plan& p) { p.interface_font = InterfaceFont::LiberationMono; },
      [](Plan& p) { p.interface_scale = 125; },
      [](Plan& p) { p.disabled_features.insert(AppFeature::Search); },
      [](Plan& p) { p.collapsed_navigation.insert(NavigationGroup::Tags); },
      [](Plan& p) { p.navigation_order.hidden_items.insert(NavigationItem::Habits); },
      [](Plan& p) { p.archive_immediately = false; },
  };
  ASSERT_EQ(changes.size(), Plan::kFieldCount);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    Plan changed;
    changes[i](changed);
    EXPECT_NE(changed, Plan{}) << "field " << i + 1;
  }
}

TEST(PlanTest, CopiesAreIndependent) {
  Plan plan;
  // ASSERT, because tasks[0] below may be read only if the task was added.
  ASSERT_TRUE(plan.add_task("Original", {}, kDay, false));
  Plan copy = plan;
  copy.tasks[0].title = "Changed";
  EXPECT_EQ(plan.tasks[0].title, "Original");
}

TEST(PlanTest, CloneIntoVecMatchesAFreshCopy) {
  Task a, b, c;
  a.title = "a";
  b.title = "b";
  c.title = "c";
  const std::vector<std::pair<std::vector<Task>, std::vector<Task>>> cases = {
      {{a, b, c}, {b}}, {{a}, {b, c, a}}, {{}, {a}}, {{a, b}, {}}};
  // Binding by value copies the pair, so the target can be overwritten while `cases` stays const.
  // The rows shrink a list from 3 to 1, grow one from 1 to 3, fill an empty one and empty a filled
  // one.
  for (auto [target, source] : cases) {
    Task::clone_into_vec(source, target);
    EXPECT_EQ(target, source);
  }
  // Two habits shrink to one, whose partial day must come across in place of the empty set held
  // before.
  std::vector<Habit> habits(2);
  Habit h;
  h.partial.insert(kDay);
  Habit::clone_into_vec({h}, habits);
  EXPECT_EQ(habits, std::vector<Habit>{h});
}

TEST(RepeatRuleTest, EqualityOverPartsAndVariants) {
  RepeatRule built;
  built.interval = 1;
  built.weekdays = {false, false, false, false, false, false, false};
  built.end = RepeatEnd::never();
  EXPECT_EQ(built, RepeatRule{});
  EXPECT_TRUE(built.is_default());

  RepeatRule one, other;
  one.calendar_days = {{MonthPattern::day(1), std::nullopt}, {MonthPattern::day(15), std::nullopt}};
  // The same two days swapped, 15 before 1, make a different rule because the order of
  // calendar_days counts.
  other.calendar_days = {one.calendar_days[1], one.calendar_days[0]};
  EXPECT_NE(one, other);
  other = one;
  other.calendar_days[0].month = 1;
  EXPECT_NE(one, other);
  EXPECT_NE(MonthPattern::day(7), MonthPattern::weekday(MonthWeek::First, 0));
  // Zero is given to both, so the kind of pattern has to count and not the number alone.
  EXPECT_NE(MonthPattern::day(0), MonthPattern::weekday(MonthWeek::First, 0));
  EXPECT_NE(RepeatEnd::after(3), RepeatEnd::after(4));
  EXPECT_NE(RepeatEnd::on(kDay), RepeatEnd::never());
}

TEST(NavigationTypesTest, EntriesAndDefaults) {
  EXPECT_NE(NavigationEntry::of_item(NavigationItem::Today), NavigationEntry::of_item(NavigationItem::Inbox));
  // The order between kinds is fixed: this item comes before projects, and projects before tags.
  EXPECT_LT(NavigationEntry::of_item(NavigationItem::Habits), NavigationEntry::projects());
  EXPECT_LT(NavigationEntry::projects(), NavigationEntry::tags());
  EXPECT_EQ(default_items(NavigationGroup::Tools), (std::vector{NavigationItem::Board, NavigationItem::Matrix,
                                                                NavigationItem::Timeline, NavigationItem::Habits}));
  EXPECT_TRUE(default_items(NavigationGroup::Projects).empty());
}

}  // namespace
}  // namespace planner

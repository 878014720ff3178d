/*
 * Pins down each list order with small task sets whose expected sequence can be worked out by
 * hand, and checks the separate list sort against the date order over a full grid of field values.
 * Most cases go through one helper that sorts a copy stably and returns identifiers, so one input
 * can be run through two orders and compared. Ties are given in an order that differs from
 * identifier order where stability matters. The last test covers the day plan's entries, which
 * have their own order.
 */
#include "workspace/planning/list_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/list_order.h"
#include "workspace/planning/schedule_entries.h"
#include "workspace/planning/testing/task_ids.h"

namespace planner::workspace {
namespace {

const Date kDay = Date::ymd(2026, 12, 14);

Task task(RecordId id, std::optional<Date> start, std::optional<TimeOfDay> time = std::nullopt) {
  Task result;
  result.id = id;
  result.start = start;
  result.time = time;
  return result;
}

// Taking the tasks by value leaves the caller's vector untouched for a second order. The stable
// sort makes ties come out in their input order, so expected results are exact.
template <typename Order>
std::vector<RecordId> sorted_ids(std::vector<Task> tasks, Order order) {
  std::stable_sort(tasks.begin(), tasks.end(), order);
  return task_ids(tasks);
}

TEST(ListOrdersTest, DateOrderAndDayOrderDisagreeOnUntimedTasks) {
  const auto nine = TimeOfDay::hms(9, 0);
  // Everything but the missing start speaks for a late place: 23:00, completed, low priority. It
  // still comes first in the date order, because the start is compared before the other fields.
  Task undated = task(1, std::nullopt, TimeOfDay::hms(23, 0));
  undated.completed = true;
  undated.priority = Priority::Low;
  const std::vector<Task> tasks = {task(3, kDay, nine), task(2, kDay), undated};
  EXPECT_EQ(sorted_ids(tasks, task_date_order), (std::vector<RecordId>{1, 2, 3}));
  const std::vector<Task> one_day = {task(2, kDay), task(3, kDay, nine)};
  EXPECT_EQ(sorted_ids(one_day, day_list_order), (std::vector<RecordId>{3, 2}));
}

TEST(ListOrdersTest, PriorityThenIdentifierBreakTies) {
  const auto nine = TimeOfDay::hms(9, 0);
  Task low = task(1, kDay, nine);
  low.priority = Priority::Low;
  Task high = task(4, kDay, nine);
  high.priority = Priority::High;
  // All four share day and time. The low task has the smallest identifier and still ends last, so
  // priority must outrank the identifier; 2 and 3 keep the default priority, which ranks between
  // High and Low, and only their identifiers separate them.
  const std::vector<Task> tasks = {low, task(3, kDay, nine), high, task(2, kDay, nine)};
  EXPECT_EQ(sorted_ids(tasks, task_date_order), (std::vector<RecordId>{4, 2, 3, 1}));
  EXPECT_EQ(sorted_ids(tasks, day_list_order), (std::vector<RecordId>{4, 2, 3, 1}));
}

// The list sort orders by numbers read from the tasks: every mix of the fields it looks at,
// dates before 1970 and far ahead, times with a fraction, and repeated identifiers, comes out
// as the date order sorts it, ties in their first order.
TEST(ListOrdersTest, TheListSortAgreesWithTheDateOrder) {
  const std::optional<Date> starts[] = {std::nullopt, Date::ymd(1900, 1, 1), Date::ymd(1969, 12, 31), kDay,
                                        Date::ymd(9999, 12, 31)};
  const std::optional<TimeOfDay> times[] = {std::nullopt, TimeOfDay::hms(0, 0), TimeOfDay::hms(9, 30, 0, 5),
                                            TimeOfDay::hms(9, 30, 1), TimeOfDay::hms(23, 59, 59)};
  std::vector<Task> tasks;
  RecordId id = 0;
  for (const auto& start : starts)
    for (const auto& time : times)
      for (const bool completed : {false, true})
        for (const Priority priority : {Priority::High, Priority::Normal, Priority::Low}) {
          // Identifiers run 7, 6, 5 alongside High, Normal, Low, so a sort that compared
          // identifiers before priorities would give the opposite order.
          Task made = task(7 - id++ % 3, start, time);
          made.completed = completed;
          made.priority = priority;
          made.title = std::to_string(tasks.size());
          tasks.push_back(made);
        }
  // The loops build the 150 tasks already in date order, with absent values first. Reversing them
  // gives both sorts real work, and it has to happen before the pointers are taken, since it moves
  // tasks between places.
  std::reverse(tasks.begin(), tasks.end());
  std::vector<const Task*> places;
  for (const Task& made : tasks) places.push_back(&made);
  std::vector<const Task*> expected = places;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Task* a, const Task* b) { return task_date_order(*a, *b); });
  sort_in_list_order(places);
  // This compares pointers, so each position must hold the very same task and not merely one with
  // equal fields.
  EXPECT_EQ(places, expected);
}

TEST(ListOrdersTest, DayOrderPutsOpenTasksFirstWhateverTheirTime) {
  Task early_done = task(1, kDay, TimeOfDay::hms(7, 0));
  early_done.completed = true;
  const std::vector<Task> tasks = {early_done, task(2, kDay, TimeOfDay::hms(18, 0))};
  EXPECT_EQ(sorted_ids(tasks, day_list_order), (std::vector<RecordId>{2, 1}));
  // The date order looks at the time first.
  EXPECT_EQ(sorted_ids(tasks, task_date_order), (std::vector<RecordId>{1, 2}));
}

TEST(ListOrdersTest, DeadlineOrderIsStableOnEqualAndMissingKeys) {
  Task start_only = task(1, Date::ymd(2026, 12, 3));
  Task due_later_start_earlier = task(2, Date::ymd(2026, 12, 1));
  due_later_start_earlier.due = Date::ymd(2026, 12, 5);
  Task due_fifth = task(3, std::nullopt);
  due_fifth.due = Date::ymd(2026, 12, 5);
  // The keys are 5 December for 3 and 2, and 3 December for 1. Task 2 is keyed by its due date
  // although it starts on the 1st, so it ties with 3 and stays behind it. Tasks 9 and 8 have no
  // key and keep their incoming order at the end.
  std::vector<Task> tasks = {task(9, std::nullopt), due_fifth, task(8, std::nullopt), due_later_start_earlier,
                             start_only};
  sort_in_deadline_order(tasks);
  EXPECT_EQ(task_ids(tasks), (std::vector<RecordId>{1, 3, 2, 9, 8}));
}

TEST(ListOrdersTest, PlacementOrderByStartThenIdentifier) {
  const std::vector<Task> tasks = {task(5, kDay), task(7, std::nullopt), task(4, kDay), task(6, std::nullopt)};
  EXPECT_EQ(sorted_ids(tasks, placement_order), (std::vector<RecordId>{6, 7, 4, 5}));
}

TEST(ListOrdersTest, RemindersNewestFirstTiesInPlanOrder) {
  const DateTime nine{kDay, TimeOfDay::hms(9, 0)};
  const DateTime ten{kDay, TimeOfDay::hms(10, 0)};
  const DateTime nine_and_a_bit{kDay, TimeOfDay::hms(9, 0, 0, 5)};
  // Task 4 is later than nine by a fraction of a second, which is enough to put it ahead of 1 and
  // 3. Those two are equal and keep their stored order.
  const std::vector<Reminder> reminders = {{1, nine, "a"}, {2, ten, "b"}, {3, nine, "c"}, {4, nine_and_a_bit, "d"}};
  std::vector<RecordId> order;
  for (const Reminder* reminder : reminders_newest_first(reminders)) order.push_back(reminder->task_id);
  EXPECT_EQ(order, (std::vector<RecordId>{2, 4, 1, 3}));
}

TEST(ListOrdersTest, TagsAreSortedByteWiseWithoutTrashedTasks) {
  Task first = task(1, std::nullopt);
  first.tags = {"b", "ba"};
  Task second = task(2, std::nullopt);
  second.tags = {"B", "b", "ёлка"};
  Task trashed = task(3, std::nullopt);
  trashed.tags = {"old", "b"};
  // A set date is what marks a task as trashed. Its "old" must then vanish, while "b" remains
  // because other tasks carry it.
  trashed.trashed = kDay;
  const auto tags = collect_sorted_tags({first, second, trashed});
  EXPECT_EQ(std::vector<std::string>(tags.begin(), tags.end()), (std::vector<std::string>{"B", "b", "ba", "ёлка"}));
  EXPECT_TRUE(tag_order("b", "ba"));
  EXPECT_FALSE(tag_order("ba", "ba"));
  // Bytes above 0x7F sort after ASCII.
  EXPECT_TRUE(tag_order("z", "ё"));
}

TEST(ListOrdersTest, TagsOfTasksThatShareSomeAtTheSamePlaceAreAllCollected) {
  std::vector<Task> tasks;
  // Neighbouring tasks repeat a tag at the same position and differ at another, as "x" does before
  // "y" and then "z". The lists also vary in length and one is empty, so a tag must not be lost
  // because those around it were already seen.
  for (const std::vector<std::string>& tags : std::vector<std::vector<std::string>>{
           {"x", "y"}, {"x", "z"}, {"x"}, {"w", "z", "v"}, {}, {"w", "y", "v"}, {"x", "y"}}) {
    tasks.push_back(task(static_cast<RecordId>(tasks.size() + 1), std::nullopt));
    tasks.back().tags = tags;
  }
  const auto tags = collect_sorted_tags(tasks);
  EXPECT_EQ(std::vector<std::string>(tags.begin(), tags.end()), (std::vector<std::string>{"v", "w", "x", "y", "z"}));
}

TEST(ListOrdersTest, ScheduleEntriesByStartThenTask) {
  DaySchedule schedule;
  schedule.date = kDay;
  const DateTime nine{kDay, TimeOfDay::hms(9, 0)};
  const DateTime ten{kDay, TimeOfDay::hms(10, 0)};
  const DateTime eight{kDay, TimeOfDay::hms(8, 0)};
  // The block of task 9 is not fixed, so it gives no entry even though its 8:00 start would be the
  // earliest. Block 7 and marker 3 both start at nine, and the smaller identifier puts the marker
  // first.
  schedule.blocks = {{7, {nine, ten}, true, true}, {9, {eight, nine}, false, false}};
  schedule.markers = {{3, TimeOfDay::hms(9, 0)}, {8, TimeOfDay::hms(8, 30)}};
  const auto entries = day_schedule_entries(schedule);
  const std::vector<DayScheduleEntry> expected = {
      {8, {kDay, TimeOfDay::hms(8, 30)}, std::nullopt, false},
      {3, nine, std::nullopt, false},
      {7, nine, ten, true},
  };
  EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace planner::workspace

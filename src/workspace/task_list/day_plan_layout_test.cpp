/*
 * Checks how a day's schedule becomes the strip's geometry, drop minutes, list rows and texts,
 * without opening a window. The strip tests fill a DaySchedule by hand, so their coordinates
 * depend on the layout alone. The row tests start from a Plan instead: build_day_schedule sorts
 * and places its tasks, then day_plan_lists takes that schedule together with a plan to look the
 * tasks up in. That plan may be newer than the schedule, which one test uses to show that
 * identifiers decide, not positions. The last test covers the stored day order after a flexible
 * task is moved. Tests that compare wording hold a LanguageScope while the texts are built.
 */
#include "workspace/task_list/day_plan_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "workspace/planning/testing/language_scope.h"
#include "workspace/task_list/testing/day_task.h"

namespace planner::workspace {
namespace {

// The date is also spelled out in an expected text: the day after it must read 15.12.2026.
const Date kDay = Date::ymd(2026, 12, 14);

// Minutes 540 to 1020 with no blocks or markers, so the range is exactly the working hours until a
// test adds something outside them.
DaySchedule work_day() {
  DaySchedule plan;
  plan.date = kDay;
  plan.work_start = TimeOfDay::hms(9, 0);
  plan.work_end = TimeOfDay::hms(17, 0);
  return plan;
}

// The overlap flag starts false and is not worked out from the times; a test that wants an overlap
// sets it on the result.
ScheduleBlock block(RecordId task, DateTime start, DateTime end, bool fixed = true) {
  return ScheduleBlock{task, {start, end}, fixed, false};
}

DateTime at(Date date, std::uint32_t hour, std::uint32_t minute) { return {date, TimeOfDay::hms(hour, minute)}; }

// The task starts on kDay. Without a time it is listed as flexible if it has an estimate, and as
// unestimated if it has none.
Task timed_task(RecordId id, std::string title, std::optional<TimeOfDay> time, std::optional<std::uint32_t> estimate) {
  return testing::day_task(id, std::move(title), time, estimate, kDay);
}

TEST(DayPlanStripTest, WorkingDayOnAWideStripLabelsEveryHourClearOfTheEnds) {
  const Rect strip{{100, 50}, {900, 112}};
  const DayPlanStrip layout = day_plan_strip(work_day(), strip);
  EXPECT_EQ(layout.range, (MinuteRange{540, 1020}));
  EXPECT_FALSE(layout.legend);
  // The track begins 24 below the strip's top and is 36 high: 50 + 24 = 74 and 74 + 36 = 110. The
  // band below equals it because nothing widens the range past the working hours.
  EXPECT_EQ(layout.track, (Rect{{100, 74}, {900, 110}}));
  EXPECT_EQ(layout.band, (Rect{{100, 74}, {900, 110}}));

  std::vector<std::string> labels;
  for (const StripTick& tick : layout.ticks) {
    labels.push_back(tick.label);
    if (tick.align == TickAlign::Centre) {
      EXPECT_GE(tick.x - 100, 58) << tick.label;
      EXPECT_GE(900 - tick.x, 58) << tick.label;
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"09:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00",
                                              "17:00"}));
  EXPECT_EQ(layout.ticks.front().align, TickAlign::Left);
  EXPECT_EQ(layout.ticks.back().align, TickAlign::Right);
  // 480 minutes on 800 points make an hour 100 points wide, so 10:00 lies at 100 + 100.
  EXPECT_FLOAT_EQ(layout.ticks[1].x, 200);
}

TEST(DayPlanStripTest, NarrowStripsDropTheEndLabelAndNarrowBlocksTheirTitle) {
  DaySchedule plan = work_day();
  // 5 minutes of 480 on 79 points: under a point; an hour: almost 10.
  plan.blocks = {block(1, at(kDay, 9, 0), at(kDay, 9, 5)), block(2, at(kDay, 12, 0), at(kDay, 13, 0))};
  // 79 points is just too narrow for the closing label; the same plan at 80 points, checked last,
  // gets it back.
  const DayPlanStrip narrow = day_plan_strip(plan, {{0, 0}, {79, 62}});
  EXPECT_EQ(narrow.ticks.size(), 1u);
  EXPECT_EQ(narrow.ticks.front().label, "09:00");
  ASSERT_EQ(narrow.blocks.size(), 2u);
  EXPECT_FALSE(narrow.blocks[0].title_room);
  // Five minutes come to 79 * 5 / 480, about 0.82 points, and are widened to 1 so that the block
  // stays visible.
  EXPECT_FLOAT_EQ(narrow.blocks[0].rect.width(), 1);
  ASSERT_TRUE(narrow.blocks[1].title_room);
  // An hour is an eighth of the range, 9.875 points; 6 of them are kept from the title, leaving
  // 3.875.
  EXPECT_NEAR(*narrow.blocks[1].title_room, 79.0f / 8 - 6, 1e-4);

  EXPECT_EQ(day_plan_strip(plan, {{0, 0}, {80, 62}}).ticks.back().label, "17:00");
}

TEST(DayPlanStripTest, BlocksLanesAndFills) {
  DaySchedule plan = work_day();
  // The two blocks merely touch at 11:00. The Overlap fill therefore comes from the flag set here,
  // not from comparing times.
  ScheduleBlock overlapping = block(2, at(kDay, 11, 0), at(kDay, 12, 0));
  overlapping.overlaps = true;
  plan.blocks = {block(1, at(kDay, 10, 0), at(kDay, 11, 0)), overlapping,
                 block(3, at(kDay, 13, 0), at(kDay, 14, 0), false)};
  plan.markers = {ScheduleMarker{4, TimeOfDay::hms(15, 0)}};
  const DayPlanStrip layout = day_plan_strip(plan, {{0, 0}, {480, 62}});
  EXPECT_TRUE(layout.legend);
  ASSERT_EQ(layout.blocks.size(), 3u);
  EXPECT_EQ(layout.blocks[0].fill, BlockFill::Fixed);
  // One point is one minute here, so 10:00 lies 60 points after 09:00. Fixed blocks take the upper
  // lane, 28 to 42, and suggested ones the lower, 44 to 58.
  EXPECT_EQ(layout.blocks[0].rect, (Rect{{60, 28}, {120, 42}}));
  EXPECT_EQ(layout.blocks[1].fill, BlockFill::Overlap);
  EXPECT_EQ(layout.blocks[2].fill, BlockFill::Suggested);
  EXPECT_EQ(layout.blocks[2].rect, (Rect{{240, 44}, {300, 58}}));
  ASSERT_EQ(layout.markers.size(), 1u);
  EXPECT_FLOAT_EQ(layout.markers[0].x, 360);
  // Markers cross both lanes and stop one point inside the track, which runs from 24 to 60.
  EXPECT_FLOAT_EQ(layout.markers[0].top, 25);
  EXPECT_FLOAT_EQ(layout.markers[0].bottom, 59);
}

TEST(DayPlanStripTest, RangeReachesTheDaysEdgesAndDropsStayWithinTheDay) {
  struct Case {
    const char* name;
    std::vector<ScheduleBlock> blocks;
    std::vector<ScheduleMarker> markers;
    MinuteRange range;
  };
  const Date before = *kDay.pred();
  const Date after = *kDay.succ();
  // Blocks reaching into a neighbouring day are cut at minute 0 or 1440. A marker at 23:59 is
  // minute 1439, yet the range ends at 1440; one at 07:30:59 counts as minute 450, its seconds
  // dropped.
  const std::vector<Case> cases = {
      {"from the day before", {block(1, at(before, 22, 0), at(kDay, 10, 0))}, {}, {0, 1020}},
      {"into the next day", {block(1, at(kDay, 16, 0), at(after, 2, 0))}, {}, {540, 1440}},
      {"a marker at 23:59", {}, {ScheduleMarker{1, TimeOfDay::hms(23, 59)}}, {540, 1440}},
      {"an early marker", {}, {ScheduleMarker{1, TimeOfDay::hms(7, 30, 59)}}, {450, 1020}},
  };
  for (const Case& c : cases) {
    DaySchedule plan = work_day();
    plan.blocks = c.blocks;
    plan.markers = c.markers;
    EXPECT_EQ(day_plan_range(plan), c.range) << c.name;
  }

  const MinuteRange whole{540, 1440};
  // The range may end at 1440, but that is no time of day a task can have, so a drop on the right
  // edge gives 23:59.
  EXPECT_EQ(strip_drop_minute(whole, 0, 900, 900), 1439);
  EXPECT_EQ(strip_drop_minute(whole, 0, 900, 2000), 1439);
  // Just inside the edge the minute is about 1439.9, which rounds to 1440, so the limit has to
  // hold after rounding too.
  EXPECT_EQ(strip_drop_minute(whole, 0, 900, 899.9f), 1439);
  EXPECT_EQ(strip_drop_minute(whole, 0, 900, -5), 540);
  const MinuteRange work{540, 1020};
  // 480 minutes on 480 points: a point is a minute, rounded to 5.
  EXPECT_EQ(strip_drop_minute(work, 0, 480, 62), 600);
  // Minute 603 is nearer to 605 than to 600, while 602 above goes down to 600.
  EXPECT_EQ(strip_drop_minute(work, 0, 480, 63), 605);
  EXPECT_EQ(strip_drop_minute(work, 0, 480, 480), 1020);
  EXPECT_EQ(minute_label(1020), "17:00");
  EXPECT_EQ(minute_label(1440), "24:00");
}

TEST(DayPlanListsTest, RowsTextsAndWhoMayMove) {
  const LanguageScope english(Language::English);
  Plan plan;
  // The day ends at 11:00, yet the 16:30 call must still be listed: working hours do not filter
  // timed entries.
  plan.work_end = TimeOfDay::hms(11, 0);
  Task late = timed_task(3, "Late call", TimeOfDay::hms(16, 30), 60);
  Task marker = timed_task(4, "Ping", TimeOfDay::hms(9, 15), std::nullopt);
  Task template_task = timed_task(5, "Template", TimeOfDay::hms(10, 0), 30);
  template_task.repeat_template = true;
  Task long_one = timed_task(6, "Long", std::nullopt, 90);
  Task loose = timed_task(7, "Loose", std::nullopt, std::nullopt);
  Task deferred = timed_task(8, "Deferred", TimeOfDay::hms(10, 30), 15);
  deferred.deferred = true;
  plan.tasks = {timed_task(1, "Stand-up", TimeOfDay::hms(10, 0), 60),
                timed_task(2, "Review", TimeOfDay::hms(10, 30), 30),
                late,
                marker,
                template_task,
                long_one,
                loose,
                deferred};
  const DayPlanSchedule schedule = build_day_schedule(plan, kDay);
  const DayPlanLists lists = day_plan_lists(plan, schedule);

  // The repeat template and the deferred task have times on this day but get no row. The other
  // four come in order of time, not in the plan's order, so "Ping" moves to the front.
  ASSERT_EQ(lists.timed.size(), 4u);
  EXPECT_EQ(lists.timed[0].title, "Ping");
  EXPECT_EQ(lists.timed[0].detail, "09:15 · No estimate");
  // Stand-up and Review share 10:30 to 11:00, and both rows carry the warning, not just the later
  // one.
  EXPECT_EQ(lists.timed[1].detail, "10:00–11:00 · Overlap");
  EXPECT_TRUE(lists.timed[1].warning);
  EXPECT_EQ(lists.timed[2].detail, "10:30–11:00 · Overlap");
  EXPECT_EQ(lists.timed[3].detail, "16:30–17:30");
  EXPECT_FALSE(lists.timed[3].warning);
  for (const DayPlanRow& row : lists.timed) {
    EXPECT_TRUE(row.movable) << row.title;
    EXPECT_TRUE(row.has_time) << row.title;
    EXPECT_FALSE(row.position) << row.title;
  }
  ASSERT_EQ(lists.flexible.size(), 1u);
  EXPECT_EQ(lists.flexible[0].position, (std::pair<std::size_t, std::size_t>{0, 1}));
  ASSERT_EQ(lists.unestimated.size(), 1u);
  EXPECT_EQ(lists.unestimated[0].title, "Loose");
  EXPECT_TRUE(lists.unestimated[0].detail.empty());
  EXPECT_TRUE(lists.hint);

  EXPECT_FALSE(day_plan_movable(template_task, kDay));
  EXPECT_FALSE(day_plan_movable(deferred, kDay));
  EXPECT_FALSE(day_plan_movable(late, *kDay.succ()));
  // An end on another day is written with its date, since a bare 01:05 would read as earlier than
  // the start.
  EXPECT_EQ(entry_interval_text(at(kDay, 23, 0), at(*kDay.succ(), 1, 5), kDay), "23:00–15.12.2026 01:05");
}

TEST(DayPlanListsTest, FlexibleTaskWithoutAGapSaysWhy) {
  const LanguageScope english(Language::English);
  struct Case {
    TimeOfDay work_end;
    const char* detail;
  };
  // A fixed hour from 10:00 leaves 60 free minutes before 11:00, or 60 and 60 before 12:00.
  const std::vector<Case> cases = {{TimeOfDay::hms(11, 0), "Does not fit · 90 min"},
                                   {TimeOfDay::hms(12, 0), "No continuous slot of 90 min"}};
  // With 60 free minutes the 90 cannot fit at all; with 120 the total suffices but neither gap
  // does, so the reason given differs.
  for (const Case& c : cases) {
    Plan plan;
    plan.work_end = c.work_end;
    plan.tasks = {timed_task(1, "Meeting", TimeOfDay::hms(10, 0), 60), timed_task(2, "Essay", std::nullopt, 90)};
    const DayPlanSchedule schedule = build_day_schedule(plan, kDay);
    const DayPlanLists lists = day_plan_lists(plan, schedule);
    ASSERT_EQ(lists.flexible.size(), 1u);
    EXPECT_EQ(lists.flexible[0].detail, c.detail);
  }

  Plan fits;
  fits.tasks = {timed_task(2, "Essay", std::nullopt, 90)};
  // With nothing else on the day, the task is placed at the start of the default working hours.
  EXPECT_EQ(day_plan_lists(fits, build_day_schedule(fits, kDay)).flexible[0].detail, "09:00–10:30");
}

TEST(DayPlanListsTest, SummaryTexts) {
  const LanguageScope english(Language::English);
  DaySchedule plan = work_day();
  plan.busy_minutes = 120;
  plan.free_minutes = 360;
  plan.overload_minutes = 15;
  EXPECT_EQ(work_hours_text(plan), "Work hours · 09:00–17:00");
  EXPECT_EQ(busy_text(plan), "Busy: 120 min");
  EXPECT_EQ(free_text(plan), "Free: 360 min");
  EXPECT_EQ(overload_text(plan), "Overload: 15 min");
  // The same schedule is worded again under a second scope, so the language is read when a text is
  // built and not stored in the schedule.
  const LanguageScope russian(Language::Russian);
  EXPECT_EQ(work_hours_text(plan), "Рабочие часы · 09:00–17:00");
  EXPECT_EQ(overload_text(plan), "Перегруз: 15 мин");
}

TEST(DayPlanScheduleTest, AnOlderScheduleNeverShowsAnotherTask) {
  const LanguageScope english(Language::English);
  Plan before;
  before.tasks = {timed_task(1, "First", std::nullopt, 30), timed_task(2, "Second", std::nullopt, 30),
                  timed_task(3, "Third", TimeOfDay::hms(12, 0), 30),
                  timed_task(4, "Fourth", std::nullopt, std::nullopt)};
  const DayPlanSchedule schedule = build_day_schedule(before, kDay);
  EXPECT_EQ(schedule.task_index.at(3), 2u);

  // Later: the first and the fourth are gone and the others reordered, so every stored
  // position now holds another task or none.
  Plan after;
  // Position 2, stored for "Third", now holds "Newcomer", and position 0, stored for "First",
  // holds "Third". Trusting a stored position would show the wrong title.
  after.tasks = {before.tasks[2], before.tasks[1], timed_task(9, "Newcomer", std::nullopt, 45)};
  const DayPlanLists lists = day_plan_lists(after, schedule);
  ASSERT_EQ(lists.timed.size(), 1u);
  EXPECT_EQ(lists.timed[0].title, "Third");
  ASSERT_EQ(lists.flexible.size(), 1u);
  EXPECT_EQ(lists.flexible[0].title, "Second");
  // Its place in the schedule's flexible list, which the ↑ and ↓ moves refer to.
  const auto second = std::find(schedule.plan.flexible.begin(), schedule.plan.flexible.end(), RecordId{2});
  // The count stays 2 although "First" is gone, because index and count describe the schedule's
  // list and not the rows left.
  EXPECT_EQ(lists.flexible[0].position, (std::pair<std::size_t, std::size_t>{
                                            static_cast<std::size_t>(second - schedule.plan.flexible.begin()), 2}));
  EXPECT_TRUE(lists.unestimated.empty());
  // A task that is gone gives null, not whichever task has taken its position.
  EXPECT_EQ(find_schedule_task(after, schedule, 1), nullptr);
  EXPECT_EQ(find_schedule_task(after, schedule, 3)->title, "Third");
}

TEST(MovedDayOrderTest, SwapsAndRefillsTheFlexibleSlots) {
  struct Case {
    const char* name;
    std::vector<RecordId> stored;
    std::vector<RecordId> flexible;
    std::size_t from;
    std::size_t to;
    std::vector<RecordId> order;
  };
  // x = 10 and y = 20 are not flexible today; f1, f2, f3 = 1, 2, 3.
  const std::vector<Case> cases = {
      {"first down", {10, 1, 20, 2}, {1, 2, 3}, 0, 1, {10, 2, 20, 1, 3}},
      {"second down", {10, 2, 20, 1, 3}, {2, 1, 3}, 1, 2, {10, 2, 20, 3, 1}},
      {"last up, nothing stored", {}, {1, 2, 3}, 2, 1, {1, 3, 2}},
      {"repeats dropped", {10, 1, 10, 1, 2}, {1, 2}, 0, 1, {10, 2, 1}},
      {"others after the flexible ones", {1, 2, 4, 20}, {1, 2}, 0, 1, {2, 1, 4, 20}},
  };
  // The flexible list is swapped first, then put back into the stored order around the other
  // tasks. In "first down", 1, 2, 3 becomes 2, 1, 3; 10 and 20 keep their places, 2 and 1 fill the
  // slots between them, and 3, which had no slot, goes to the end.
  for (const Case& c : cases) EXPECT_EQ(moved_day_order(c.stored, c.flexible, c.from, c.to), c.order) << c.name;
}

}  // namespace
}  // namespace planner::workspace

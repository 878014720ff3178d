/*
 * Pins down the calendar's geometry and text rules with plain calls on hand-made tasks and dates,
 * no window needed. The month tests go from whole grid to single cell to chip label, and the hour
 * grid tests from blocks to pointer positions, first scroll, all-day strip and column widths.
 * Cells and blocks hold pointers into the task vector they were computed from, so a test keeps
 * that vector alive while it compares them with the addresses of its elements. Expected sizes are
 * mostly spelled out as sums, so that a changed constant shows which term moved.
 */
#include "workspace/calendar/calendar_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "workspace/calendar/testing/calendar_tasks.h"
#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

const Date kMonday = Date::ymd(2026, 12, 14);

using testing::dated_task;
using testing::timed_task;

TEST(MonthGridLayoutTest, CellsCoverWholeWeeksWithTheirDaysTasks) {
  // February 2027 starts on a Monday and has 28 days: four rows.
  const Date anchor = Date::ymd(2027, 2, 10);
  // Task 1 has a start and a due date, task 2 only a due date on task 1's start day, and task 3
  // falls just after the four weeks shown.
  const std::vector<Task> tasks = {dated_task(1, Date::ymd(2027, 2, 3), Date::ymd(2027, 2, 5)),
                                   dated_task(2, std::nullopt, Date::ymd(2027, 2, 3)),
                                   dated_task(3, Date::ymd(2027, 3, 1))};
  // Width 718 less six gaps of 3 leaves 700, or 100 for each of seven columns. Height 331 less
  // three gaps leaves 322, or 80.5 a row, so the extra 2 points are what exercises the rounding
  // down.
  const MonthGridLayout layout = month_grid_layout(anchor, tasks, {10, 20}, 7 * 100 + 6 * 3, 4 * 80 + 3 * 3 + 2);
  ASSERT_EQ(layout.cells.size(), 28u);
  EXPECT_EQ(layout.cells.front().date, Date::ymd(2027, 2, 1));
  EXPECT_FLOAT_EQ(layout.cell_width, 100);
  EXPECT_FLOAT_EQ(layout.cell_height, 80);  // floored
  // Index 8 is the second column of the second row, one cell and one gap from the origin both
  // ways.
  EXPECT_EQ(layout.cells[8].rect, Rect::from_min_size({10 + 103, 20 + 83}, {100, 80}));
  // A task with both dates is on both days and not between them, in list order.
  EXPECT_EQ(layout.cells[2].tasks, (std::vector<const Task*>{&tasks[0], &tasks[1]}));
  EXPECT_TRUE(layout.cells[3].tasks.empty());
  EXPECT_EQ(layout.cells[4].tasks, (std::vector<const Task*>{&tasks[0]}));

  // March 2026 starts on a Sunday and has 31 days: six rows, the first cells in February.
  const MonthGridLayout march = month_grid_layout(Date::ymd(2026, 3, 15), {}, {0, 0}, 700, 600);
  ASSERT_EQ(march.cells.size(), 42u);
  // Weeks begin on Monday, so the grid starts on 23 February: index 5 is Saturday the 28th and
  // index 6 Sunday 1 March. The last of the 42 cells is 5 April.
  EXPECT_TRUE(march.cells[5].outside_month);
  EXPECT_FALSE(march.cells[6].outside_month);
  EXPECT_EQ(march.cells[6].date, Date::ymd(2026, 3, 1));
  EXPECT_TRUE(march.cells.back().outside_month);
}

TEST(MonthGridLayoutTest, CellsSplitIntoChipsAndAnOverflowButton) {
  // Chip area 26 below the top and 4 above the bottom: 3 slots for a cell 26 + 67 + 4 high.
  const float three_slots = 26 + 67 + 4;
  struct Case {
    float height;
    std::size_t tasks;
    bool tall;
    std::uint32_t slots;
    std::size_t shown;
    std::size_t hidden;
  };
  // A 51-point cell leaves 51 − 30 = 21, exactly one chip. With two tasks that single slot goes to
  // the overflow button, so none is shown and both are hidden. In 67 points three chips and two
  // spacings fit exactly (63 + 4): five tasks give two chips and a button for three, while three
  // tasks need no button.
  const std::vector<Case> cases = {
      {51, 2, true, 1, 0, 2},          {50.9f, 2, false, 0, 0, 0},      {three_slots, 5, true, 3, 2, 3},
      {three_slots, 3, true, 3, 3, 0}, {three_slots, 0, true, 3, 0, 0}, {51, 1, true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const MonthCellChips chips = month_cell_chips(Rect::from_min_size({0, 0}, {120, c.height}), c.tasks);
    EXPECT_EQ(chips.tall, c.tall) << c.height;
    EXPECT_EQ(chips.slots, c.slots) << c.height;
    EXPECT_EQ(chips.shown, c.shown) << c.height << " " << c.tasks;
    EXPECT_EQ(chips.hidden, c.hidden) << c.height << " " << c.tasks;
  }
  LanguageScope english(Language::English);
  EXPECT_EQ(more_tasks_long_text(3), "3 more");
  EXPECT_EQ(more_tasks_short_text(3), "+3");
  // Opened while the English scope is still alive; the texts must follow the newer one.
  LanguageScope russian(Language::Russian);
  EXPECT_EQ(more_tasks_long_text(3), "Ещё 3");
}

TEST(MonthGridLayoutTest, ChipLabelsNameWhatTheDayShows) {
  LanguageScope english(Language::English);
  Task task = dated_task(1, Date::ymd(2026, 12, 10), kMonday);
  task.title = "Report";
  EXPECT_EQ(day_drag_kind(task, kMonday), TaskDragKind::Due);
  EXPECT_EQ(chip_label_text(task, TaskDragKind::Due), "Due · Report");
  EXPECT_EQ(day_drag_kind(task, Date::ymd(2026, 12, 10)), TaskDragKind::Start);
  EXPECT_EQ(chip_label_text(task, TaskDragKind::Start), "Report");
  // Set only now, because the same Start label has to be seen first without a time and then with
  // one.
  task.time = TimeOfDay::hms(9, 5);
  EXPECT_EQ(chip_label_text(task, TaskDragKind::Start), "09:05  Report");
  EXPECT_EQ(day_drag_kind(dated_task(2, std::nullopt, kMonday), kMonday), TaskDragKind::Due);
}

TEST(HourGridLayoutTest, BlocksTakeLanesWithinTheirCluster) {
  const float w = 150;
  // The first two overlap from 9:30 to 10:00 and form one cluster; the other two touch nothing.
  const std::vector<Task> tasks = {timed_task(1, kMonday, 9, 0, 60), timed_task(2, kMonday, 9, 30, 60),
                                   timed_task(3, kMonday, 11, 0, 30), timed_task(4, kMonday, 15, 0, std::nullopt)};
  const std::vector<PlacedHourBlock> blocks = place_hour_blocks(tasks, kMonday, w);
  ASSERT_EQ(blocks.size(), 4u);
  // Two lanes share 150 − 7 = 143, so each gets 71.5.
  const float lane = (w - 7) / 2;
  // An hour is 58 points: 9:00 lies at 9 × 58 = 522 and 10:00 at 580. The second lane starts at
  // 75.5, 2 points after this one ends at 73.5.
  EXPECT_EQ(blocks[0].rect, (Rect{{4, 522}, {4 + lane - 2, 580}}));
  EXPECT_EQ(blocks[1].rect, (Rect{{4 + lane, 551}, {4 + 2 * lane - 2, 609}}));
  // 11:00 starts a cluster of its own at the full width.
  EXPECT_EQ(blocks[2].rect, (Rect{{4, 638}, {4 + w - 9, 667}}));
  // Without an estimate: the 17-point minimum.
  EXPECT_EQ(blocks[3].rect.min.y, 870);
  EXPECT_EQ(blocks[3].rect.max.y, 887);
  EXPECT_EQ(blocks[3].drag, TaskDragKind::Start);
}

TEST(HourGridLayoutTest, ATaskPastMidnightContinuesUndraggableNextDay) {
  const std::vector<Task> tasks = {timed_task(1, kMonday, 23, 0, 120)};
  const std::vector<PlacedHourBlock> today = place_hour_blocks(tasks, kMonday, 120);
  const std::vector<PlacedHourBlock> tomorrow = place_hour_blocks(tasks, *kMonday.succ(), 120);
  ASSERT_EQ(today.size(), 1u);
  ASSERT_EQ(tomorrow.size(), 1u);
  EXPECT_EQ(today[0].rect.min.y, 23 * 58);
  // Cut off at midnight, 24 × 58, although the task runs on until 01:00.
  EXPECT_EQ(today[0].rect.max.y, 1392);
  EXPECT_EQ(today[0].drag, TaskDragKind::Start);
  EXPECT_EQ(tomorrow[0].rect.min.y, 0);
  // The hour left over after midnight, drawn from the top of the next day.
  EXPECT_EQ(tomorrow[0].rect.max.y, 58);
  EXPECT_EQ(tomorrow[0].drag, TaskDragKind::Fixed);
}

TEST(HourGridLayoutTest, DoubleClickMinutesAndFirstOffset) {
  struct Case {
    float y;
    std::uint32_t minute;
  };
  // A quarter hour is 14.5 points, and the position is rounded down to it: 14:20 gives 14:15, 14.4
  // still gives 0 and 14.5 gives 15. Positions outside the day are held at 0 and at 1425, which is
  // 23:45.
  const std::vector<Case> cases = {
      {14 * 58 + 20.0f / 60 * 58, 14 * 60 + 15}, {-30, 0}, {0, 0}, {14.4f, 0}, {14.5f, 15}, {1391, 1425}, {2000, 1425},
  };
  for (const Case& c : cases) EXPECT_EQ(hour_grid_minute_at(c.y), c.minute) << c.y;

  Plan plan;
  EXPECT_FLOAT_EQ(hour_grid_first_offset(plan), 8 * 58);
  // An hour before 00:30 would lie above midnight, so the offset stops at 0.
  plan.work_start = TimeOfDay::hms(0, 30);
  EXPECT_FLOAT_EQ(hour_grid_first_offset(plan), 0);
  // From 18:00 to 09:00 is not a forward range, so the offset falls back to 08:00 instead of
  // 17:00.
  plan.work_start = TimeOfDay::hms(18, 0);
  plan.work_end = TimeOfDay::hms(9, 0);
  EXPECT_FLOAT_EQ(hour_grid_first_offset(plan), 464);
}

TEST(HourGridLayoutTest, AllDayTasksAndColumnWidths) {
  const std::vector<Task> tasks = {timed_task(1, kMonday, 9, 0, 30), dated_task(2, kMonday),
                                   dated_task(3, std::nullopt, kMonday), dated_task(4, kMonday, kMonday)};
  // Task 4 both starts and is due that day, yet it appears once, among the starting tasks and so
  // ahead of task 3, which is only due. Task 1 has a time and belongs to the hour grid.
  EXPECT_EQ(collect_all_day_tasks(tasks, kMonday), (std::vector<const Task*>{&tasks[1], &tasks[3], &tasks[2]}));
  // The vector is a temporary, so only emptiness is tested: pointers into it would not outlast the
  // statement.
  EXPECT_TRUE(place_hour_blocks({dated_task(2, kMonday)}, kMonday, 120).empty());
  EXPECT_FLOAT_EQ(all_day_strip_height(0), 0);
  EXPECT_FLOAT_EQ(all_day_strip_height(2), 2 * 21 + 2 + 6);
  EXPECT_FLOAT_EQ(all_day_strip_height(9), 3 * 21 + 2 * 2 + 6);

  EXPECT_FLOAT_EQ(hour_column_width(CalendarMode::Week, 1000, 7), (1000 - 64) / 7.0f);
  // An even share would be (500 − 64) / 7, about 62, so the week's minimum applies.
  EXPECT_FLOAT_EQ(hour_column_width(CalendarMode::Week, 500, 7), 116);
  EXPECT_FLOAT_EQ(hour_column_width(CalendarMode::Day, 150, 1), 105);
  EXPECT_TRUE(calendar_filter_dot(CalendarProjectFilter::all_projects(), false));
  EXPECT_FALSE(calendar_filter_dot(CalendarProjectFilter::all_projects(), true));
  // Either condition lights the dot by itself; here it is the project filter.
  EXPECT_TRUE(calendar_filter_dot(CalendarProjectFilter::no_project(), true));
}

}  // namespace
}  // namespace planner::workspace

/*
 * Checks the hour grid and the all-day cells as plain data, comparing rectangles, colours and
 * texts with values worked out by hand. The fixture supplies a fixed palette, a text measure of
 * constant width and a week of seven columns. A test fills `tasks`, may narrow `visible`, and then
 * builds the view from both. Views point into `tasks`, so the vector must not change while one is
 * being read.
 */
#include "workspace/calendar/hour_grid_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/calendar/testing/calendar_tasks.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/contrast.h"

namespace planner::workspace {
namespace {

// The week of Monday 14 December 2026: the anchor on Thursday, now Tuesday 15th at 10:30.
const Date kMonday = Date::ymd(2026, 12, 14);
const Date kTuesday = Date::ymd(2026, 12, 15);
const Date kThursday = Date::ymd(2026, 12, 17);
// Neither coordinate is zero and the two differ, so a forgotten or swapped offset shows up in the
// results.
const Vec2 kOrigin{100, 40};

using testing::dated_task;
using testing::timed_task;

class HourGridViewLayoutTest : public ::testing::Test {
 protected:
  // Builds the input anew on each call, so changes to `tasks` and `visible` take effect with the
  // next view.
  HourGridView view(float column_width = 150) const {
    HourGridInput input;
    input.origin = kOrigin;
    for (std::uint32_t i = 0; i < 7; ++i) input.dates.push_back(*kMonday.plus_days(i));
    input.column_width = column_width;
    input.tasks = &tasks;
    input.anchor = kThursday;
    input.now = {kTuesday, TimeOfDay::hms(10, 30)};
    input.visible = visible;
    return hour_grid_view(input, palette, metrics);
  }
  // Returns a reference into `v`, valid as long as that view lives. The column needs at least one
  // block: a wrong count is reported, but `front()` is still called.
  const HourBlockView& only_block(const HourGridView& v, std::size_t column) const {
    EXPECT_EQ(v.columns[column].blocks.size(), 1u);
    return v.columns[column].blocks.front();
  }

  LanguageScope language{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  // Seven points a byte.
  const TextMetrics metrics{[](std::string_view text) { return 7.0f * static_cast<float>(text.size()); }, 11};
  std::vector<Task> tasks;
  Rect visible{{0, 0}, {5000, 5000}};
};

TEST_F(HourGridViewLayoutTest, ColumnsAndHourLinesSitBesideTheLabelColumn) {
  const HourGridView v = view();
  // The label column is 54 wide and 24 hours of 58 points make 1392. The first day column
  // therefore starts at x = 100 + 54 = 154.
  EXPECT_EQ(v.grid, Rect::from_min_size(kOrigin, {7 * 150 + 54, 1392}));
  ASSERT_EQ(v.hours.size(), 25u);
  EXPECT_EQ(v.hours[9].label, "09:00");
  EXPECT_FLOAT_EQ(v.hours[9].y, 40 + 9 * 58);
  EXPECT_FLOAT_EQ(v.hours[9].label_right, 100 + 54 - 8);
  EXPECT_FLOAT_EQ(v.hours[9].label_middle, 40 + 9 * 58 + 7);
  EXPECT_TRUE(v.hours[24].label.empty());

  ASSERT_EQ(v.columns.size(), 7u);
  EXPECT_EQ(v.columns[1].rect, (Rect{{154 + 150, 40}, {154 + 300, 40 + 1392}}));
  EXPECT_FLOAT_EQ(v.columns[1].edge_x, 154 + 150 + 0.5f);
  EXPECT_EQ(v.columns[0].fill, palette.background);
  // Column 3 is Thursday, the anchor, and column 5 is Saturday.
  EXPECT_EQ(v.columns[3].fill, mix_color(palette.background, palette.accent, 0.055f));
  EXPECT_EQ(v.columns[5].fill, palette.background_alt);
  // The current-time line on today's column only.
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(v.columns[i].now_y.has_value(), i == 1) << i;
  // 10:30 is 10.5 hours of 58 points, 609 below the grid's top at 40.
  EXPECT_FLOAT_EQ(*v.columns[1].now_y, 40 + 10.5f * 58);
}

TEST_F(HourGridViewLayoutTest, BlocksTakeTheirColoursFromProjectEventAndPriority) {
  tasks = {timed_task(1, kMonday, 9, 0, 60), timed_task(2, *kMonday.plus_days(1), 9, 0, 60),
           timed_task(3, *kMonday.plus_days(2), 9, 0, 60), timed_task(4, kThursday, 9, 0, 60)};
  // 9 mod 7 is 2, so swatch 2 is expected below.
  tasks[0].project = 9;
  tasks[1].event = true;
  tasks[2].priority = Priority::High;
  tasks[3].completed = true;
  const HourGridView v = view();

  const HourBlockView& project = only_block(v, 0);
  EXPECT_EQ(project.task, &tasks[0]);
  // 09:00 lies 9 × 58 = 522 below the top, and an hour ends at 580. Across, the block starts 4
  // points into the column and is 141 wide.
  EXPECT_EQ(project.rect, (Rect{{154 + 4, 40 + 522}, {154 + 4 + 141, 40 + 580}}));
  EXPECT_EQ(project.fill, mix_color(palette.surface, palette.swatches[2], 0.2f));
  EXPECT_EQ(project.stripe, (Rect{{158, 562}, {161, 620}}));
  EXPECT_EQ(project.stripe_colour, palette.swatches[2]);
  // The title starts 7 points right of and 2 below the block's corner at (158, 562).
  EXPECT_EQ(project.title_at, (Vec2{165, 564}));
  EXPECT_FLOAT_EQ(project.text_room, 141 - 12);

  const HourBlockView& event = only_block(v, 1);
  EXPECT_EQ(event.fill, mix_color(palette.surface, palette.info, 0.37f));
  EXPECT_EQ(event.stripe_colour, palette.info);

  const HourBlockView& high = only_block(v, 2);
  // Without a project or event the fill uses the faint colour; the priority shows in the stripe
  // alone.
  EXPECT_EQ(high.fill, mix_color(palette.surface, palette.text_faint, 0.2f));
  EXPECT_EQ(high.stripe_colour, palette.danger);
  EXPECT_EQ(high.title_colour, palette.text);
  EXPECT_FALSE(high.struck);

  const HourBlockView& done = only_block(v, 3);
  EXPECT_EQ(done.title_colour, palette.text_faint);
  EXPECT_TRUE(done.struck);
}

TEST_F(HourGridViewLayoutTest, ALongTitlesHoverTextHoldsOnlyWhatTheTooltipShows) {
  tasks = {timed_task(1, kMonday, 9, 0, 60)};
  // Far longer than a tooltip can show: 500 characters and an ellipsis remain, and the range and
  // estimate still come after them.
  tasks[0].title = std::string(3'000'000, 'x');
  const HourGridView grid = view();
  const std::string& hover = only_block(grid, 0).hover_text;
  EXPECT_EQ(hover, std::string(500, 'x') + "\u2026\n09:00\u201310:00 \u00b7 1h");
}

TEST_F(HourGridViewLayoutTest, TheSecondLineFallsBackToTheDurationWhenTheRangeDoesNotFit) {
  tasks = {timed_task(1, kMonday, 9, 0, 60), timed_task(2, kTuesday, 9, 0, std::nullopt),
           timed_task(3, kThursday, 9, 0, 30)};
  const HourGridView wide = view();
  // "09:00–10:00" measures 13 bytes × 7 = 91 points, inside the room of 129.
  EXPECT_EQ(only_block(wide, 0).second_line, "09:00–10:00");
  // 17 points below the block's top at 562.
  EXPECT_EQ(only_block(wide, 0).second_at, (Vec2{165, 579}));
  EXPECT_EQ(only_block(wide, 0).hover_text, "Task 1\n09:00–10:00 · 1h");
  // 17 points without an estimate, 29 for half an hour: too low for a second line.
  EXPECT_FALSE(only_block(wide, 1).second_line);
  // Without an estimate there is no end time, so the range is the start alone.
  EXPECT_EQ(only_block(wide, 1).hover_text, "Task 2\n09:00 · No estimate");
  EXPECT_FALSE(only_block(wide, 3).second_line);

  // A 60-point column leaves a room of 39: the duration stands in for the range.
  EXPECT_EQ(only_block(view(60), 0).second_line, "1h");
}

TEST_F(HourGridViewLayoutTest, BlocksOutsideTheVisibleAreaAreLeftOut) {
  // The first block ends at 02:00 and the last starts at 20:00, both well outside the first
  // visible area.
  tasks = {timed_task(1, kMonday, 1, 0, 60), timed_task(2, kMonday, 9, 0, 60), timed_task(3, kMonday, 20, 0, 60)};
  // 08:00 to 12:00 of the grid in view, on the grid's own coordinates.
  visible = {{0, 40 + 8 * 58}, {5000, 40 + 12 * 58}};
  const HourGridView v = view();
  ASSERT_EQ(v.columns[0].blocks.size(), 1u);
  EXPECT_EQ(v.columns[0].blocks[0].task, &tasks[1]);
  // A block touching the edge of the area is still drawn.
  visible = {{0, 40 + 2 * 58}, {5000, 40 + 20 * 58}};
  // The first block's bottom edge and the last one's top edge now lie exactly on the limits of the
  // area.
  EXPECT_EQ(view().columns[0].blocks.size(), 3u);
}

TEST_F(HourGridViewLayoutTest, AllDayCellsShowThreeChipsOrTwoAndTheRestBehindAButton) {
  for (RecordId id = 1; id <= 4; ++id) tasks.push_back(dated_task(id, kMonday));
  tasks[0].estimate_minutes = 90;
  tasks[0].project = 1;
  // With no start date, this task is listed on Monday for its deadline.
  tasks[1].start = std::nullopt;
  tasks[1].due = kMonday;
  std::vector<const Task*> listed;
  // The pointers refer to elements of `tasks`, so the vector has to be complete before they are
  // taken.
  for (const Task& task : tasks) listed.push_back(&task);

  // 73 points hold three chips of 21 with two gaps of 2 between them and 3 points above and below.
  const AllDayCellView four = all_day_cell_view(kMonday, listed, {154, 90}, 150, 73, palette);
  EXPECT_EQ(four.cell, Rect::from_min_size({154, 90}, {150, 73}));
  EXPECT_EQ(four.fill, (Rect{{155, 90}, {303, 163}}));
  ASSERT_EQ(four.chips.size(), 2u);
  EXPECT_EQ(four.chips[0].rect, Rect::from_min_size({157, 93}, {144, 21}));
  EXPECT_EQ(four.chips[1].rect, Rect::from_min_size({157, 116}, {144, 21}));
  EXPECT_EQ(four.chips[0].text, "Task 1 · 1h 30m");
  EXPECT_EQ(four.chips[0].look, (ChipLook{mix_color(palette.background, palette.swatches[1], 0.2f), std::nullopt}));
  // Shown for its deadline: it says so and drags by its due date.
  EXPECT_EQ(four.chips[1].text, "Due · Task 2");
  EXPECT_EQ(four.chips[1].drag, TaskDragKind::Due);
  ASSERT_TRUE(four.more);
  // The button stands where a third chip would be, 23 points below the second.
  EXPECT_EQ(*four.more, Rect::from_min_size({157, 139}, {144, 21}));
  EXPECT_EQ(four.more_text, "2 more");

  // Three tasks fit exactly, so the third slot goes to a chip and no button is needed.
  listed.resize(3);
  const AllDayCellView three = all_day_cell_view(kMonday, listed, {154, 90}, 150, 73, palette);
  EXPECT_EQ(three.chips.size(), 3u);
  EXPECT_FALSE(three.more);
}

}  // namespace
}  // namespace planner::workspace

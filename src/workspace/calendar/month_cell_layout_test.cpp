#include "workspace/calendar/month_cell_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/calendar/testing/calendar_tasks.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/contrast.h"

namespace planner::workspace {
namespace {

// Thursday 17 December 2026 is the anchor, Tuesday 15th today, Saturday 19th a weekend.
const Date kAnchor = Date::ymd(2026, 12, 17);
const Date kToday = Date::ymd(2026, 12, 15);
const Date kWednesday = Date::ymd(2026, 12, 16);
const Date kSaturday = Date::ymd(2026, 12, 19);

// A cell at (10, 20) with a chip area 26 below its top and 4 above its bottom: three slots
// of 21 + 2 points.
constexpr float kTallHeight = 26 + 67 + 4;

Task task_on(RecordId id, Date start) { return testing::dated_task(id, start); }

MonthCell cell_of(Date date, const std::vector<Task>& tasks, float width = 120, float height = kTallHeight) {
  MonthCell cell;
  cell.date = date;
  for (const Task& task : tasks) cell.tasks.push_back(&task);
  cell.rect = Rect::from_min_size({10, 20}, {width, height});
  return cell;
}

class MonthCellViewTest : public ::testing::Test {
 protected:
  MonthCellView view(const MonthCell& cell, std::optional<Vec2> pointer = std::nullopt) const {
    MonthCellInput input;
    input.anchor = kAnchor;
    input.today = kToday;
    input.pointer = pointer;
    input.screen_middle = 400;
    input.button_padding = 5;
    return month_cell_view(cell, input, palette, metrics);
  }

  LanguageScope language{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  // Seven points a byte.
  const TextMetrics metrics{[](std::string_view text) { return 7.0f * static_cast<float>(text.size()); }, 12};
};

TEST_F(MonthCellViewTest, FillFollowsTheAnchorThenTheHoverThenTheDay) {
  const std::vector<Task> tasks = {task_on(1, kWednesday), task_on(2, kWednesday)};
  const Vec2 empty_space{15, 30};  // above the chip area
  const Vec2 on_chip{60, 50};
  struct Case {
    Date date;
    bool outside;
    std::optional<Vec2> pointer;
    bool hovered;
    Color Palette::*fill;
  };
  const std::vector<Case> cases = {
      {kAnchor, false, empty_space, true, &Palette::accent_soft},
      {kWednesday, false, empty_space, true, &Palette::fill_subtle},
      {kWednesday, true, empty_space, true, &Palette::fill_subtle},
      // A chip takes the pointer from the cell beneath it.
      {kWednesday, false, on_chip, false, &Palette::background},
      {kWednesday, false, Vec2{200, 30}, false, &Palette::background},
      // No pointer: the window takes no input, or a task is being dragged.
      {kWednesday, false, std::nullopt, false, &Palette::background},
      {kWednesday, true, std::nullopt, false, &Palette::input_background},
      {kSaturday, false, std::nullopt, false, &Palette::background_alt},
      {kSaturday, true, std::nullopt, false, &Palette::input_background},
  };
  for (const Case& c : cases) {
    MonthCell cell = cell_of(c.date, tasks);
    cell.outside_month = c.outside;
    const MonthCellView v = view(cell, c.pointer);
    EXPECT_EQ(v.hovered, c.hovered) << c.date.to_string();
    EXPECT_EQ(v.fill, palette.*c.fill) << c.date.to_string() << " " << c.outside;
    EXPECT_EQ(v.border, c.date == kAnchor ? palette.accent : palette.border);
    EXPECT_EQ(v.anchor, c.date == kAnchor);
  }
}

TEST_F(MonthCellViewTest, TodaysNumberSitsOnAnAccentDiscEvenOutsideTheMonth) {
  MonthCell today = cell_of(kToday, {});
  today.outside_month = true;
  const MonthCellView t = view(today);
  EXPECT_TRUE(t.today);
  EXPECT_EQ(t.number_colour, palette.on_accent);
  EXPECT_EQ(t.number, (Vec2{130 - 14, 20 + 13}));
  EXPECT_EQ(t.number_text, "15");
  EXPECT_EQ(t.label, "15 December");

  MonthCell outside = cell_of(kWednesday, {});
  outside.outside_month = true;
  EXPECT_FALSE(view(outside).today);
  EXPECT_EQ(view(outside).number_colour, palette.text_faint);
  EXPECT_EQ(view(cell_of(kWednesday, {})).number_colour, palette.text);
}

TEST_F(MonthCellViewTest, ATallCellStacksChipsAboveTheOverflowButton) {
  std::vector<Task> tasks;
  for (RecordId id = 1; id <= 5; ++id) tasks.push_back(task_on(id, kWednesday));
  tasks[0].project = 3;
  tasks[1].priority = Priority::High;
  tasks[1].start = kToday;
  tasks[1].due = kWednesday;
  const MonthCellView v = view(cell_of(kWednesday, tasks));
  ASSERT_TRUE(v.chip_area);
  EXPECT_EQ(*v.chip_area, (Rect{{14, 46}, {126, 113}}));
  ASSERT_EQ(v.chips.size(), 2u);
  EXPECT_EQ(v.chips[0].rect, Rect::from_min_size({14, 46}, {112, 21}));
  EXPECT_EQ(v.chips[1].rect, Rect::from_min_size({14, 69}, {112, 21}));
  // A project's colour tints the chip toward the cell's fill; High priority paints the
  // stripe red.
  const Color project = palette.swatches[3];
  EXPECT_EQ(v.chips[0].look, (ChipLook{mix_color(palette.background, project, 0.18f), project}));
  EXPECT_EQ(v.chips[1].look, (ChipLook{mix_color(palette.background, palette.text_faint, 0.18f), palette.danger}));
  // Shown on its due day: its label says so, and it drags by its due date.
  EXPECT_EQ(v.chips[1].text, "Due · Task 2");
  EXPECT_EQ(v.chips[1].drag, TaskDragKind::Due);
  EXPECT_EQ(v.chips[0].drag, TaskDragKind::Start);

  ASSERT_TRUE(v.overflow);
  EXPECT_EQ(v.overflow->rect, Rect::from_min_size({14, 92}, {112, 21}));
  EXPECT_EQ(v.overflow->long_text, "3 more");
  EXPECT_EQ(v.overflow->text, "3 more");
  EXPECT_EQ(v.overflow->hidden, (std::vector<const Task*>{&tasks[2], &tasks[3], &tasks[4]}));
  EXPECT_FALSE(v.dot);

  // Pointing at the button is not hovering the cell.
  EXPECT_FALSE(view(cell_of(kWednesday, tasks), Vec2{60, 100}).hovered);
  // "3 more" is 42 points and 2 × 5 of margin: wider than a 32-point chip area.
  const MonthCellView narrow = view(cell_of(kWednesday, tasks, 40));
  ASSERT_TRUE(narrow.overflow);
  EXPECT_EQ(narrow.overflow->text, "+3");
  EXPECT_EQ(narrow.overflow->long_text, "3 more");

  // Three slots hold three tasks without a button.
  tasks.resize(3);
  const MonthCellView three = view(cell_of(kWednesday, tasks));
  EXPECT_EQ(three.chips.size(), 3u);
  EXPECT_FALSE(three.overflow);
}

TEST_F(MonthCellViewTest, AShortCellShowsADotAndOpensItsPopupAwayFromTheEdge) {
  const std::vector<Task> tasks = {task_on(1, kWednesday)};
  const MonthCellView top = view(cell_of(kWednesday, tasks, 120, 50.9f));
  EXPECT_FALSE(top.chip_area);
  EXPECT_TRUE(top.chips.empty());
  EXPECT_FALSE(top.overflow);
  ASSERT_TRUE(top.dot);
  EXPECT_EQ(*top.dot, (Vec2{17, top.number.y}));
  EXPECT_FALSE(top.popup_above);

  MonthCell low = cell_of(kWednesday, tasks, 120, 50);
  low.rect = Rect::from_min_size({10, 600}, {120, 50});
  EXPECT_TRUE(view(low).popup_above);

  EXPECT_FALSE(view(cell_of(kWednesday, {}, 120, 50)).dot);
  // 51 points is tall already: a chip, no dot.
  const MonthCellView tall = view(cell_of(kWednesday, tasks, 120, 51));
  EXPECT_FALSE(tall.dot);
  EXPECT_EQ(tall.chips.size(), 1u);
}

}  // namespace
}  // namespace planner::workspace

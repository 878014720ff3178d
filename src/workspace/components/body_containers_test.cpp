#include "workspace/components/body_containers.h"

#include <gtest/gtest.h>

#include <vector>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

TEST(BodyContainersTest, BoardColumnsAreClampedAndKeepTheirOrder) {
  const LanguageScope english(Language::English);
  Plan plan;
  plan.board_columns = {CustomBoardColumn{40, "Review"}, CustomBoardColumn{41, "Blocked"}};
  std::vector<std::string> names;
  for (const BoardColumnEntry& entry : board_column_list(plan)) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"To do", "In progress", "Review", "Blocked", "Done"}));

  struct Case {
    Vec2 room;
    std::size_t columns;
    BoardLayout expected;
  };
  const std::vector<Case> cases = {
      {{1000, 600}, 4, {(1000 - 3 * 8) / 4.0f, 584}},  // within the bounds
      {{600, 600}, 4, {230, 584}},                     // too narrow: 230 and scroll
      {{3000, 90}, 4, {360, 100}},                     // too wide; a short room keeps 100
  };
  for (const Case& c : cases) EXPECT_EQ(board_layout(c.room, 8, c.columns), c.expected) << c.room.x;
}

TEST(BodyContainersTest, TimelineLabelAndDayWidths) {
  // 14 December 2026 is a Monday; the fortnight starts on the anchor week's Monday.
  const TimelineLayout wide = timeline_layout(Date::ymd(2026, 12, 17), 1000);
  EXPECT_EQ(wide.start, Date::ymd(2026, 12, 14));
  EXPECT_EQ(wide.end, Date::ymd(2026, 12, 27));
  EXPECT_FLOAT_EQ(wide.label_width, 220);
  EXPECT_FLOAT_EQ(wide.day_width, (1000 - 220 - 12) / 14.0f);
  const TimelineLayout middle = timeline_layout(Date::ymd(2026, 12, 14), 500);
  EXPECT_FLOAT_EQ(middle.label_width, 150);
  const TimelineLayout narrow = timeline_layout(Date::ymd(2026, 12, 14), 200);
  EXPECT_FLOAT_EQ(narrow.label_width, 90);
  EXPECT_FLOAT_EQ(narrow.day_width, 11);
}

TEST(BodyContainersTest, HabitGridFitsSevenToSeventeenDays) {
  const Date today = Date::ymd(2026, 12, 14);
  struct Case {
    float room;
    float rest;  // what is left after the name column and 12 points
    std::size_t days;
  };
  const std::vector<Case> cases = {
      {702, 702 - 0.27f * 702 - 12, 10},  // 500 points: floor(500 / 46)
      {298, 200, 7},                      // 200 points: still 7, narrower
      {1192, 900, 17},                    // 900 points: 19 would fit, 17 at most
  };
  for (const Case& c : cases) {
    const HabitsLayout layout = habits_layout(std::nullopt, today, c.room);
    ASSERT_EQ(layout.days.size(), c.days) << c.room;
    EXPECT_NEAR(layout.day_width * static_cast<float>(c.days), c.rest, 0.01) << c.room;
    EXPECT_EQ(layout.days.back(), today);
    EXPECT_EQ(layout.days.front(), *today.plus_days(1 - static_cast<std::int64_t>(c.days)));
  }
  // An anchor in the past ends the grid; one after today does not.
  EXPECT_EQ(habits_layout(Date::ymd(2026, 12, 1), today, 702).last_day, Date::ymd(2026, 12, 1));
  EXPECT_EQ(habits_layout(Date::ymd(2026, 12, 20), today, 702).last_day, today);
}

TEST(BodyContainersTest, FocusDialAndCalendarScrollNames) {
  EXPECT_FLOAT_EQ(focus_dial_size({1000, 800}), 268);
  EXPECT_FLOAT_EQ(focus_dial_size({1000, 200}), 178);
  EXPECT_FLOAT_EQ(focus_dial_size({150, 800}), 150);
  EXPECT_FLOAT_EQ(focus_dial_size({1000, 345}), 200);
  // Week and Day keep their own horizontal scroll positions.
  EXPECT_NE(calendar_columns_area_name(CalendarMode::Week), calendar_columns_area_name(CalendarMode::Day));
}

}  // namespace
}  // namespace planner::workspace

#include <gtest/gtest.h>

#include "model/habit.h"

namespace planner {
namespace {

Date d(std::int32_t y, std::uint32_t m, std::uint32_t day) { return Date::ymd(y, m, day); }

Habit habit(std::set<Date> dates, std::set<Date> partial = {}) {
  return Habit{1, "h", std::move(dates), std::move(partial)};
}

TEST(HabitRateTest, RatesOverARange) {
  const Date today = d(2025, 6, 15);
  const Date month_ago = d(2025, 5, 15);
  EXPECT_EQ(habit({}).check_ins_between(month_ago, today), 0u);
  EXPECT_EQ(habit({today}).check_ins_between(d(2025, 1, 1), d(2025, 6, 14)), 0u);
  // Days before the first mark do not lower the rate.
  EXPECT_EQ(habit({today}).check_ins_between(month_ago, today), 100u);
  EXPECT_EQ(habit({today}, {today}).check_ins_between(month_ago, today), 50u);

  const Date first = d(2025, 6, 1), second = d(2025, 6, 2), third = d(2025, 6, 3);
  EXPECT_EQ(habit({first}).check_ins_between(first, third), 33u);
  EXPECT_EQ(habit({first, second}).check_ins_between(first, third), 67u);
  EXPECT_EQ(habit({first, second, third}, {first, second, third}).check_ins_between(first, third), 50u);
  // Marks after the range's end do not count.
  EXPECT_EQ(habit({first, third}).check_ins_between(first, second), 50u);
  // One partial day in eight: 15/16 = 93.75 rounds to 94.
  std::set<Date> week;
  for (std::int64_t i = 0; i < 8; ++i) week.insert(*first.plus_days(i));
  EXPECT_EQ(habit(week, {first}).check_ins_between(first, *first.plus_days(7)), 94u);
}

TEST(HabitRateTest, YearRateAcrossTheYearEnd) {
  // First marked on 30 December; the year rate from 1 January counts only the new year.
  const Habit h = habit({d(2024, 12, 30), d(2024, 12, 31), d(2025, 1, 1), d(2025, 1, 3)}, {d(2025, 1, 3)});
  EXPECT_EQ(h.check_ins_between(d(2025, 1, 1), d(2025, 1, 4)), 38u);  // 3 points of 8, 37.5 rounds up
  EXPECT_EQ(h.check_ins_between(d(2024, 12, 1), d(2025, 1, 1)), 100u);
  // From the first mark: 7 points over 5 days (the range's 29 December does not count).
  EXPECT_EQ(h.check_ins_between(d(2024, 12, 29), d(2025, 1, 3)), 70u);
}

TEST(HabitStreakTest, StreaksOverAWeek) {
  const Date monday = d(2025, 6, 2);
  const Habit h = habit({monday, d(2025, 6, 3), d(2025, 6, 4)});
  EXPECT_EQ(h.current_streak(d(2025, 6, 4)), 3u);
  EXPECT_EQ(h.current_streak(d(2025, 6, 3)), 2u);
  EXPECT_EQ(h.current_streak(d(2025, 6, 5)), 3u);  // today not marked yet
  EXPECT_EQ(h.current_streak(d(2025, 6, 6)), 0u);
  EXPECT_EQ(h.current_streak(d(2025, 6, 1)), 0u);
  EXPECT_EQ(h.longest_streak(), 3u);
  EXPECT_EQ(habit({}).longest_streak(), 0u);
  EXPECT_EQ(habit({}).current_streak(monday), 0u);
}

TEST(HabitStreakTest, StreaksRunAcrossMonthAndYearEnds) {
  const Habit h = habit(
      {d(2024, 2, 28), d(2024, 2, 29), d(2024, 3, 1), d(2025, 12, 30), d(2025, 12, 31), d(2026, 1, 1), d(2026, 1, 2)},
      {d(2025, 12, 31)});
  EXPECT_EQ(h.longest_streak(), 4u);
  EXPECT_EQ(h.current_streak(d(2026, 1, 2)), 4u);
  EXPECT_EQ(h.current_streak(d(2026, 1, 1)), 3u);
  EXPECT_EQ(h.current_streak(d(2026, 1, 3)), 4u);
  EXPECT_EQ(h.current_streak(d(2024, 3, 2)), 3u);
  // Same day and month a year apart are not consecutive.
  EXPECT_EQ(habit({d(2024, 12, 31), d(2025, 1, 1), d(2026, 1, 2)}).longest_streak(), 2u);
}

TEST(HabitStreakTest, StreaksAtTheEdgesOfTheCalendar) {
  EXPECT_EQ(habit({Date::earliest()}).current_streak(Date::earliest()), 1u);
  EXPECT_EQ(habit({}).current_streak(Date::earliest()), 0u);
  EXPECT_EQ(habit({*Date::latest().pred(), Date::latest()}).current_streak(Date::latest()), 2u);
}

TEST(HabitMarkTest, CycleGoesDoneThenPartialThenUnmarked) {
  const Date day = d(2025, 6, 2);
  Habit h = habit({d(2025, 6, 1)});
  const Habit before = h;
  h.cycle_mark(day);
  EXPECT_EQ(h.dates, (std::set<Date>{d(2025, 6, 1), day}));
  EXPECT_TRUE(h.partial.empty());
  h.cycle_mark(day);
  EXPECT_EQ(h.partial, std::set<Date>{day});
  EXPECT_EQ(h.dates.size(), 2u);
  h.cycle_mark(day);
  EXPECT_EQ(h, before);

  // A day only in `partial` (from elsewhere) becomes partial.
  Habit odd = habit({}, {day});
  odd.cycle_mark(day);
  EXPECT_EQ(odd.dates, std::set<Date>{day});
  EXPECT_EQ(odd.partial, std::set<Date>{day});
}

}  // namespace
}  // namespace planner

/*
 * Tests the labels in both languages around a fixed Monday, so that no result depends on the real
 * date. Each test sets the language through a scope object where the text depends on it. The task
 * label test changes one task step by step, so the order of its lines matters.
 */
#include "workspace/planning/day_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

// A Monday.
const Date kToday = Date::ymd(2026, 12, 14);

TEST(DayLabelsTest, DayLabelsAreRelativeToToday) {
  struct Case {
    Date today;
    Date date;
    const char* english;
    const char* russian;
  };
  // Yesterday has no word of its own and gets its weekday, as the 13 December row shows. The New
  // Year row checks that tomorrow is found across a change of year, and the last row uses a day
  // that has no successor.
  const std::vector<Case> cases = {
      {kToday, kToday, "Today, 14 December", "Сегодня, 14 декабря"},
      {kToday, Date::ymd(2026, 12, 15), "Tomorrow, 15 December", "Завтра, 15 декабря"},
      {kToday, Date::ymd(2026, 12, 16), "Wed · 16 December", "Ср · 16 декабря"},
      {kToday, Date::ymd(2026, 12, 13), "Sun · 13 December", "Вс · 13 декабря"},
      {Date::ymd(2026, 12, 31), Date::ymd(2027, 1, 1), "Tomorrow, 1 January", "Завтра, 1 января"},
      {Date::latest(), Date::latest(), "Today, 31 December", "Сегодня, 31 декабря"},
  };
  for (const Case& c : cases) {
    {
      LanguageScope english(Language::English);
      EXPECT_EQ(day_label(c.today, c.date), c.english);
    }
    // Starts only after the inner block has ended the English scope.
    LanguageScope russian(Language::Russian);
    EXPECT_EQ(day_label(c.today, c.date), c.russian);
  }
}

TEST(DayLabelsTest, GenitiveMonthNames) {
  LanguageScope russian(Language::Russian);
  EXPECT_STREQ(month_name_genitive(5), "мая");
  EXPECT_STREQ(month_name_genitive(3), "марта");
  EXPECT_STREQ(month_name_genitive(0), "");
  EXPECT_STREQ(month_name_genitive(13), "");
  LanguageScope english(Language::English);
  EXPECT_STREQ(month_name_genitive(3), "March");
  // The range is checked before the language is chosen, so 13 is empty in English as well.
  EXPECT_STREQ(month_name_genitive(13), "");
}

TEST(DayLabelsTest, TaskDateLabels) {
  Task task;
  LanguageScope english(Language::English);
  EXPECT_EQ(task_date_label(kToday, task), "No date");
  // A time without a start date is still shown.
  task.time = TimeOfDay::hms(18, 0);
  EXPECT_EQ(task_date_label(kToday, task), "No date · 18:00");
  task.start = kToday;
  task.time = TimeOfDay::hms(9, 30);
  EXPECT_EQ(task_date_label(kToday, task), "Today, 14 December · 09:30");
  task.time.reset();
  task.start = Date::ymd(2026, 12, 16);
  EXPECT_EQ(task_date_label(kToday, task), "Wed · 16 December");
  LanguageScope russian(Language::Russian);
  task.start.reset();
  task.time = TimeOfDay::hms(18, 0);
  EXPECT_EQ(task_date_label(kToday, task), "Без даты · 18:00");
}

TEST(DayLabelsTest, ShortDatesAndDayTabs) {
  EXPECT_EQ(short_date_label(Date::ymd(2026, 3, 5)), "05.03");
  // The weekday name is passed in and the rest is digits, so this test sets no language.
  EXPECT_EQ(day_tab_accessible_info(true, false, kToday, "Mon"), (DayTabInfo{"Mon 14.12", true, false}));
  EXPECT_EQ(day_tab_accessible_info(false, true, kToday, "Пн"), (DayTabInfo{"Пн 14.12", false, true}));
}

}  // namespace
}  // namespace planner::workspace

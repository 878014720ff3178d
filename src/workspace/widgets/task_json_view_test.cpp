#include "workspace/widgets/task_json_view.h"

#include <gtest/gtest.h>

#include <string>

namespace planner::workspace {
namespace {

std::string pretty(const Task& task) {
  std::string out;
  EXPECT_TRUE(serialize_task_pretty(task, out).ok());
  return out;
}

Task plain_task() {
  Task task;
  task.id = 7;
  task.title = "Write";
  return task;
}

// The members every task has, from "id" to "focus_sessions", around the ones a case adds.
constexpr const char* kPlainTask = R"({
  "id": 7,
  "title": "Write",
  "description": "",
  "project": null,
  "tags": [],
  "checklist": [],
  "start": null,
  "due": null,
  "time": null,
  "reminder": false,
  "repeat": "Never",
  "series_id": null,
  "series_date": null,
  "repeat_template": false,
  "repeat_after_completion": false,
  "priority": "Normal",
  "deferred": false,
  "in_progress": false,
  "completed": false,
  "archived": null,
  "trashed": null,
  "focus_sessions": 0
})";

TEST(TaskPrettyJson, PlainTaskKeepsEmptyArraysAndNullsAndLeavesOutDefaults) {
  // No estimate_minutes, repeat_rule, event, custom_board_column or completed_on; project
  // null; empty tags and checklist as []; no line break after the closing brace.
  EXPECT_EQ(pretty(plain_task()), kPlainTask);
}

TEST(TaskPrettyJson, NestedRecordsOneElementPerLine) {
  Task task = plain_task();
  task.title = "Say \"hi\"\nПривет";
  task.project = 3;
  task.tags = {"home"};
  task.checklist = {ChecklistItem{"Milk", true}};
  task.start = Date::ymd(2026, 3, 5);
  task.time = TimeOfDay::hms(9, 30);
  task.estimate_minutes = 45;
  task.repeat = Repeat::Monthly;
  task.repeat_rule.interval = 2;
  task.repeat_rule.weekdays[0] = true;
  task.repeat_rule.calendar_days = {CalendarDay{MonthPattern::weekday(MonthWeek::Last, 4), 12}};
  task.repeat_rule.end = RepeatEnd::after(3);
  task.event = true;
  const std::string text = pretty(task);
  EXPECT_NE(text.find(R"(  "title": "Say \"hi\"\nПривет",)"), std::string::npos) << text;
  EXPECT_NE(text.find("  \"project\": 3,\n  \"tags\": [\n    \"home\"\n  ],\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  \"checklist\": [\n    {\n      \"title\": \"Milk\",\n      \"done\": true\n    }\n  ],\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  \"start\": \"2026-03-05\",\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  \"time\": \"09:30:00\",\n  \"estimate_minutes\": 45,\n"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(  "repeat_rule": {
    "interval": 2,
    "weekdays": [
      true,
      false,
      false,
      false,
      false,
      false,
      false
    ],
    "calendar_days": [
      {
        "pattern": {
          "Weekday": {
            "week": "Last",
            "weekday": 4
          }
        },
        "month": 12
      }
    ],
    "end": {
      "Count": 3
    }
  },
)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  \"priority\": \"Normal\",\n  \"event\": true,\n  \"deferred\": false,"), std::string::npos)
      << text;
  EXPECT_EQ(text.front(), '{');
  EXPECT_EQ(text.back(), '}');
}

TEST(TaskPrettyJson, EndOnDateAndDayPatternWithoutMonth) {
  Task task = plain_task();
  task.repeat = Repeat::Yearly;
  task.repeat_rule.calendar_days = {CalendarDay{MonthPattern::day(31), std::nullopt}};
  task.repeat_rule.end = RepeatEnd::on(Date::ymd(2027, 1, 2));
  const std::string text = pretty(task);
  EXPECT_NE(text.find(R"(    "calendar_days": [
      {
        "pattern": {
          "Day": 31
        }
      }
    ],
    "end": {
      "Date": "2027-01-02"
    }
  },)"),
            std::string::npos)
      << text;

  Task every_other_day = plain_task();
  every_other_day.repeat = Repeat::Daily;
  every_other_day.repeat_rule.interval = 2;
  const std::string daily = pretty(every_other_day);
  EXPECT_NE(daily.find("    \"calendar_days\": [],\n    \"end\": \"Never\"\n  },\n"), std::string::npos) << daily;
}

}  // namespace
}  // namespace planner::workspace

/*
 * Checks a task's text form at three levels: the exact pretty JSON, the shown text with its long
 * lines cut, and the keeping of that text for the task copy last shown. The cases start from one
 * plain task and change a few members, so that each expectation concerns those alone. The JSON
 * cases look for fragments of several neighbouring lines, which pins member order and indentation
 * together with the values.
 */
#include "workspace/widgets/task_json_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace planner::workspace {
namespace {

// A failed write is reported as a test failure, but whatever text was written is still returned
// for the caller's own checks.
std::string pretty(const Task& task) {
  std::string out;
  EXPECT_TRUE(serialize_task_pretty(task, out).ok());
  return out;
}

// Only the id and title are set, so every other value in kPlainTask comes from the defaults of
// Task.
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
  // The title holds real quotes, a real line break and Cyrillic letters: the first two have to be
  // escaped, the letters written as they are.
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
  // The weekday pattern becomes an object under its kind's name, and the 12 beside it becomes
  // "month": 12.
  task.repeat_rule.calendar_days = {CalendarDay{MonthPattern::weekday(MonthWeek::Last, 4), 12}};
  task.repeat_rule.end = RepeatEnd::after(3);
  task.event = true;
  const std::string text = pretty(task);
  // In a raw string the backslashes stand for themselves, so this looks for the escaped quotes and
  // a backslash followed by n, not for a line break.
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
  // With no month given, the "month" member is left out rather than written as null, so the
  // pattern is the element's only member.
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
  // An interval of 2 is enough for the rule to be written, and its untouched members then appear
  // too: no calendar days and the end "Never".
  every_other_day.repeat_rule.interval = 2;
  const std::string daily = pretty(every_other_day);
  EXPECT_NE(daily.find("    \"calendar_days\": [],\n    \"end\": \"Never\"\n  },\n"), std::string::npos) << daily;
}

// Repeats a piece with multi-byte characters and a real line break up to at least 20 MiB. JSON
// escapes the break, so a title made of it stays one line.
std::string long_text() {
  std::string text;
  while (text.size() < 20 * 1024 * 1024) text += "A long line, \u00e9t\u00e9 \U0001F600 and\nmore; ";
  return text;
}

TEST(TaskJsonText, EachLineShowsItsStartOfALongTitle) {
  Task task = plain_task();
  // The title's line starts with 12 code points of indent, name and quotes. The 400 allowed then
  // leave 388, nearly 13 repeats of a piece that is 30 code points once escaped, roughly 470
  // bytes.
  task.title = long_text();
  task.tags = {long_text()};
  const TaskJsonText text = task_json_text(task);
  EXPECT_EQ(text.json, pretty(task));
  // A few hundred code points a line, "…" after a cut one; the other lines whole.
  EXPECT_LT(text.shown.size(), 8 * 1024u);
  EXPECT_NE(text.shown.find("  \"title\": \"A long line, \u00e9t\u00e9 \U0001F600 and\\nmore; "), std::string::npos);
  // The cut takes the title's closing quote and comma with it, so the ellipsis is followed
  // directly by the line break and the next member.
  EXPECT_NE(text.shown.find("\u2026\n  \"description\": \"\",\n"), std::string::npos);
  EXPECT_NE(text.shown.find("\n  \"tags\": [\n    \"A long line"), std::string::npos);
  EXPECT_NE(text.shown.find("\u2026\n  ],\n  \"checklist\": [],\n"), std::string::npos);
  // The last line gets no line break after it, as breaks are put only between lines.
  EXPECT_TRUE(text.shown.ends_with("\n  \"focus_sessions\": 0\n}"));
  // A short task shows all of it.
  EXPECT_EQ(task_json_text(plain_task()).shown, kPlainTask);
}

TEST(KeptTaskJson, WritesATaskCopyOnceWhileItLives) {
  KeptTaskJson kept;
  Task task = plain_task();
  task.title = long_text();
  auto copy = std::make_shared<const Task>(task);
  const std::string json = pretty(task);
  // The same pointer five times over has to give one write, as the count below shows.
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(kept.text(copy).json, json);
  EXPECT_EQ(kept.written(), 1u);
  EXPECT_EQ(copy->title, task.title);

  // Another copy of the plan is written again, even when it holds the same task.
  auto other = std::make_shared<const Task>(task);
  // Equal content does not matter, only the address and the owner, so the count rises to 2.
  EXPECT_EQ(kept.text(other).json, json);
  EXPECT_EQ(kept.written(), 2u);
  // A task shared inside another value (an aliasing pointer) is known by that value.
  auto held = std::make_shared<const std::optional<Task>>(plain_task());
  // The pointer shares ownership with held but points at the Task inside the optional: the first *
  // reaches the optional, the second its value.
  const std::shared_ptr<const Task> aliased(held, &**held);
  EXPECT_EQ(kept.text(aliased).json, kPlainTask);
  // A second pointer built the same way has the same address and owner, so the text is reused and
  // the count stays at 3.
  EXPECT_EQ(kept.text(std::shared_ptr<const Task>(held, &**held)).json, kPlainTask);
  EXPECT_EQ(kept.written(), 3u);
  // A copy let go of and a new one made are never taken for each other.
  copy.reset();
  // Both tasks are destroyed here, as the kept text holds its owner only weakly. The next task may
  // therefore be placed at an address one of them had.
  other.reset();
  Task changed = plain_task();
  changed.title = "Read";
  auto next = std::make_shared<const Task>(changed);
  EXPECT_EQ(kept.text(next).json, pretty(changed));
  EXPECT_EQ(kept.written(), 4u);
}

}  // namespace
}  // namespace planner::workspace

/*
 * Checks how the text of a screenshot-mode variable becomes a view, a task number or a theme, and
 * that a value with invalid UTF-8 counts as absent. The view and number tests run tables of
 * inputs, so another accepted or refused form is one more row. The "project" and "tag" rows depend
 * on the ids, order and tags of the plan built first.
 */
#include "workspace/app/screenshot_selection.h"

#include <gtest/gtest.h>

#include <map>

#include "workspace/planning/view_title.h"

namespace planner::workspace {
namespace {

// Project 7 stands before project 3, so picking the lowest id or the first name in the alphabet
// would give 3 and fail the "project" row. The untagged task also comes first: "tag" has to pass
// over it and take "Дом" from task 2.
Plan plan_with_project_and_tags() {
  Plan plan;
  for (const auto& [id, name] : {std::pair<RecordId, const char*>{7, "Работа"}, {3, "Home"}}) {
    Project project;
    project.id = id;
    project.name = name;
    plan.projects.push_back(project);
  }
  Task untagged;
  untagged.id = 1;
  Task tagged;
  tagged.id = 2;
  tagged.tags = {"Дом", "work"};
  plan.tasks = {untagged, tagged};
  return plan;
}

TEST(ScreenshotView, NamesSelectTheirViewExactly) {
  const Plan plan = plan_with_project_and_tags();
  const Plan empty;
  struct Case {
    std::optional<std::string> value;
    // A reference, so the rows share the two plans above, which must outlive the table.
    const Plan& plan;
    View expected;
  };
  const Case cases[] = {
      {"planner", plan, ViewKind::Planner},
      {"inbox", plan, ViewKind::Inbox},
      {"upcoming", plan, ViewKind::Upcoming},
      {"someday", plan, ViewKind::Someday},
      {"search", plan, ViewKind::Search},
      {"calendar", plan, ViewKind::Calendar},
      {"board", plan, ViewKind::Board},
      {"matrix", plan, ViewKind::Matrix},
      {"timeline", plan, ViewKind::Timeline},
      {"habits", plan, ViewKind::Habits},
      {"timer", plan, ViewKind::Timer},
      {"archive", plan, ViewKind::Archive},
      {"trash", plan, ViewKind::Trash},
      {"settings", plan, ViewKind::Settings},
      // The first project, and the first tag of the first tagged task.
      {"project", plan, View::project_view(7)},
      {"tag", plan, View::tag_view("Дом")},
      // Without a project or a tagged task: Inbox.
      {"project", empty, ViewKind::Inbox},
      {"tag", empty, ViewKind::Inbox},
      // A named tag, as written, also one no task holds; a bare prefix is not a tag.
      {"tag:Books", plan, View::tag_view("Books")},
      {"tag:books", empty, View::tag_view("books")},
      {"tag:", plan, ViewKind::Today},
      // Everything else is Today: absent, "today", another letter case, unknown words.
      {std::nullopt, plan, ViewKind::Today},
      {"today", plan, ViewKind::Today},
      {"Inbox", plan, ViewKind::Today},
      {"INBOX", plan, ViewKind::Today},
      {" inbox", plan, ViewKind::Today},
      {"week", plan, ViewKind::Today},
      {"", plan, ViewKind::Today},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screenshot_view(c.value, c.plan), c.expected)
        << c.value.value_or("(absent)") << " gave " << view_diagnostic(screenshot_view(c.value, c.plan));
  }
}

TEST(ScreenshotTaskNumber, DecimalDigitsWithAnOptionalPlus) {
  // The largest accepted value is 2^64 - 1; one more must be refused, not wrap round to 0. The
  // inputs are the map's keys, so a second row with the same text would be dropped without notice.
  const std::map<std::string, std::optional<RecordId>> cases = {
      {"42", 42},
      {"+42", 42},
      {"0", 0},
      {"007", 7},
      {"18446744073709551615", 18446744073709551615u},
      {"18446744073709551616", std::nullopt},  // 2^64
      {"99999999999999999999", std::nullopt},
      {"-42", std::nullopt},
      {"42 ", std::nullopt},
      {" 42", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"++1", std::nullopt},
      {"4x2", std::nullopt},
      {"٤٢", std::nullopt},  // digits of another script
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(screenshot_task_number(text), expected) << "'" << text << "'";
  EXPECT_EQ(screenshot_task_number(std::nullopt), std::nullopt);
}

TEST(ScreenshotAppearance, ThemeNamesAndAliasesOfThePlanFile) {
  EXPECT_EQ(screenshot_appearance("dracula"), Appearance::Dracula);
  EXPECT_EQ(screenshot_appearance("solarized_light"), Appearance::SolarizedLight);
  // Two aliases: the theme they give has another name, and "sepia" ends at the same theme as
  // "solarized_light".
  EXPECT_EQ(screenshot_appearance("light"), Appearance::CatppuccinLatte);
  EXPECT_EQ(screenshot_appearance("sepia"), Appearance::SolarizedLight);
  EXPECT_EQ(screenshot_appearance("Dracula"), std::nullopt);
  EXPECT_EQ(screenshot_appearance("neon"), std::nullopt);
  EXPECT_EQ(screenshot_appearance(std::nullopt), std::nullopt);
}

TEST(UnicodeVariable, InvalidUtf8CountsAsAbsent) {
  const Environment env = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "GOOD") return "inbox";
    // The byte 0xFF never occurs in UTF-8. The literal is split after it because "b" is a
    // hexadecimal digit and would otherwise be read as part of the escape.
    if (std::string(name) == "BAD")
      return std::string(
          "in\xff"
          "box");
    return std::nullopt;
  };
  EXPECT_EQ(unicode_variable(env, "GOOD"), "inbox");
  EXPECT_EQ(unicode_variable(env, "BAD"), std::nullopt);
  EXPECT_EQ(unicode_variable(env, "MISSING"), std::nullopt);
}

}  // namespace
}  // namespace planner::workspace

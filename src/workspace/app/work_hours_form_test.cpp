/*
 * Covers reading the two typed texts, the problem messages in both languages, and how the form
 * follows the plan. The parsing test runs a table of text pairs through a form whose texts were
 * overwritten. The upkeep test is one continuous story, each step starting from the form the
 * previous one left, with rising marker numbers to show which snapshot the form was last matched
 * to. The last test calls the refresh directly on a half-edited form.
 */
#include "workspace/app/work_hours_form.h"

#include <gtest/gtest.h>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

WorkHours hours(std::uint32_t start_hour, std::uint32_t start_minute, std::uint32_t end_hour,
                std::uint32_t end_minute) {
  return WorkHours{TimeOfDay::hms(start_hour, start_minute), TimeOfDay::hms(end_hour, end_minute)};
}

// Starts from a valid 09:00 to 17:00 form and overwrites the texts only; its hours stay 9 to 17,
// which parsing does not look at.
WorkHoursForm typed(std::string start, std::string end) {
  WorkHoursForm form = format_work_hours(hours(9, 0, 17, 0));
  form.start_text = std::move(start);
  form.end_text = std::move(end);
  return form;
}

TEST(WorkHoursParse, ReadsTrimmedTimesAndNamesTheFirstProblem) {
  struct Case {
    const char* start;
    const char* end;
    std::optional<WorkHours> parsed;
    std::optional<WorkHoursProblem> problem;
  };
  // Each row fills either the parsed hours or the problem, and the loop below chooses its checks
  // by whether the hours are present.
  const Case cases[] = {
      {" 08:30 ", "17:00", hours(8, 30, 17, 0), std::nullopt},
      {"8:05", "\t9:15\n", hours(8, 5, 9, 15), std::nullopt},
      {"8.30", "17:00", std::nullopt, WorkHoursProblem::Format},
      {"9.00", "17:00", std::nullopt, WorkHoursProblem::Format},
      {"08:30", "", std::nullopt, WorkHoursProblem::Format},
      {"24:00", "25:00", std::nullopt, WorkHoursProblem::Format},
      // A format problem is named before an order problem.
      {"17:00", "9", std::nullopt, WorkHoursProblem::Format},
      {"09:00", "09:00", std::nullopt, WorkHoursProblem::Order},
      {"22:00", "02:00", std::nullopt, WorkHoursProblem::Order},
      {"17:00", "09:00", std::nullopt, WorkHoursProblem::Order},
      {"00:00", "23:59", hours(0, 0, 23, 59), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_work_hours(typed(c.start, c.end));
    if (c.parsed) {
      // Asserted rather than expected, so the test stops before it takes a value from a failed
      // result.
      ASSERT_TRUE(parsed.ok()) << c.start << " " << c.end;
      EXPECT_EQ(parsed.value(), *c.parsed) << c.start << " " << c.end;
    } else {
      ASSERT_FALSE(parsed.ok()) << c.start << " " << c.end;
      EXPECT_EQ(parsed.error(), *c.problem) << c.start << " " << c.end;
    }
  }
}

TEST(WorkHoursParse, MessagesInBothLanguages) {
  {
    // The braces end the English scope before the Russian one begins.
    LanguageScope english{Language::English};
    EXPECT_STREQ(work_hours_problem_text(WorkHoursProblem::Format), "Enter start and end as HH:MM.");
    EXPECT_STREQ(work_hours_problem_text(WorkHoursProblem::Order),
                 "Work hours must end after they start on the same day.");
  }
  LanguageScope russian{Language::Russian};
  EXPECT_STREQ(work_hours_problem_text(WorkHoursProblem::Format), "Введите начало и конец в формате ЧЧ:ММ.");
  EXPECT_STREQ(work_hours_problem_text(WorkHoursProblem::Order),
               "Рабочий день должен закончиться позже начала в те же сутки.");
}

// Markers made here differ by their sequence number alone, so comparing them tells the snapshots
// apart.
Marker marker(std::uint64_t sequence) { return Marker{{}, sequence}; }

TEST(WorkHoursFormUpkeep, FollowsThePlanUntilEditedAndAgainOnceTheTextsMatch) {
  std::optional<WorkHoursForm> form;
  keep_work_hours_form(form, hours(9, 0, 17, 0), marker(1));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->start_text, "09:00");
  EXPECT_EQ(form->end_text, "17:00");
  EXPECT_EQ(form->base_marker, marker(1));
  EXPECT_FALSE(form->validating);

  // A change elsewhere is taken while nothing is edited.
  keep_work_hours_form(form, hours(8, 0, 16, 30), marker(2));
  EXPECT_EQ(form->start_text, "08:00");
  EXPECT_EQ(form->end_text, "16:30");
  EXPECT_EQ(form->base_marker, marker(2));

  // Typed text survives a plan change, and the base stays the one it was typed on.
  form->start_text = "07:4";
  form->validating = true;
  // "07:4" is not "08:00", so the form counts as edited and the upkeep returns at once. The
  // untouched end text therefore stays 16:30 instead of becoming 18:00.
  keep_work_hours_form(form, hours(10, 0, 18, 0), marker(3));
  EXPECT_EQ(form->start_text, "07:4");
  EXPECT_EQ(form->end_text, "16:30");
  EXPECT_EQ(form->base_marker, marker(2));
  EXPECT_TRUE(form->validating);

  // Once the texts equal the hours they were made from again, the form follows once more.
  form->start_text = "08:00";
  // The texts again match 08:00 to 16:30, the hours held since marker 2, so the new plan hours are
  // taken over.
  keep_work_hours_form(form, hours(10, 0, 18, 0), marker(3));
  EXPECT_EQ(form->start_text, "10:00");
  EXPECT_EQ(form->end_text, "18:00");
  EXPECT_EQ(form->base_marker, marker(3));
  // Rebuilding the form for the new hours dropped the flag set during the edit.
  EXPECT_FALSE(form->validating);

  // No link: no base.
  keep_work_hours_form(form, hours(10, 0, 18, 0), std::nullopt);
  // The hours are unchanged, so the texts stay and just the marker is cleared.
  EXPECT_EQ(form->base_marker, std::nullopt);
}

TEST(WorkHoursFormUpkeep, RefreshKeepsEachEditedTextAlone) {
  WorkHoursForm form = format_work_hours(hours(9, 0, 17, 0));
  form.end_text = "18:15";
  form.base_marker = marker(4);
  form.validating = true;
  // Only the end differs from the form's 09:00 to 17:00, so the start takes the new 08:00 while
  // 18:15 is kept.
  const WorkHoursForm fresh = refresh_work_hours_form(form, hours(8, 0, 16, 0));
  EXPECT_EQ(fresh.start_text, "08:00");
  EXPECT_EQ(fresh.end_text, "18:15");
  EXPECT_EQ(fresh.hours, hours(8, 0, 16, 0));
  EXPECT_FALSE(fresh.base_marker);
  EXPECT_FALSE(fresh.validating);
}

}  // namespace
}  // namespace planner::workspace

/*
 * Checks how repeating tasks turn into dated occurrences and how saving a template reworks the
 * ones already generated. Plan tests build a small plan in memory, run generation for a chosen
 * day, edit tasks as a user would and run it again, then compare dates, identifiers or the whole
 * plan. The functions that need no plan are checked directly on single tasks or lists. Template
 * and occurrences share plan.tasks: the helpers pick out a series by series_id and series_date,
 * and new occurrences are appended, so expected positions and identifiers depend on the order of
 * runs.
 */
#include "model/recurrence/series.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/recurrence/occurrences.h"
#include "model/recurrence/test_dates.h"

namespace planner {
namespace {

using test_dates::d;
using test_dates::plus;

// A Sunday, which the rework tests near the end rely on. Its horizon is 10 March 2026, 730 days
// ahead, and the limit cases are measured against that; another day would shift their expected
// dates.
const Date kToday = d(2024, 3, 10);

// Weekdays stay at their default, so a weekly series built from this rule keeps to the weekday of
// its start: one starting on a Sunday gives Sundays until a test sets weekdays itself.
RepeatRule rule_with(std::uint32_t interval, RepeatEnd end = {}, std::vector<CalendarDay> calendar_days = {}) {
  RepeatRule rule;
  rule.interval = interval;
  rule.end = end;
  rule.calendar_days = std::move(calendar_days);
  return rule;
}

// Leaves repeat_template unset, so generation passes the task by; its next date comes from
// next_plain_occurrence instead.
Task repeating(RecordId id, Date start, Repeat kind, RepeatRule rule = {}) {
  Task task;
  task.id = id;
  task.title = "Water the plants";
  task.start = start;
  task.repeat = kind;
  task.repeat_rule = std::move(rule);
  return task;
}

// The flag set here is what lets generation use the task. The template's id then becomes the
// series_id of each occurrence built from it.
Task template_task(RecordId id, Date start, Repeat kind, RepeatRule rule = {}) {
  Task task = repeating(id, start, kind, std::move(rule));
  task.repeat_template = true;
  return task;
}

// A plan holding the given tasks with the identifier counter past them.
Plan plan_with(std::vector<Task> tasks) {
  Plan plan;
  plan.tasks = std::move(tasks);
  // Takes the largest id rather than the last one, since a test may list its tasks out of order. A
  // lone template with id 1 leaves next_id at 2, so its first occurrence becomes task 2.
  for (const Task& task : plan.tasks) plan.next_id = std::max(plan.next_id, task.id + 1);
  return plan;
}

// The occurrence dates of one series, in task order.
std::vector<Date> series_dates(const Plan& plan, RecordId series) {
  std::vector<Date> dates;
  // Reads series_date and not start, so an occurrence the user has moved still counts under the
  // date it was generated for. The template itself has no series_date and drops out.
  for (const Task& task : plan.tasks)
    if (task.series_id == series && task.series_date) dates.push_back(*task.series_date);
  return dates;
}

// The first day is included: days_from(kToday, 60) ends on today + 59, the last date a daily
// template reaches in one run.
std::vector<Date> days_from(Date first, std::size_t count) {
  std::vector<Date> dates;
  for (std::size_t i = 0; i < count; ++i) dates.push_back(plus(first, static_cast<std::int64_t>(i)));
  return dates;
}

// Returns the first match in list order. The pointer leads into plan.tasks, so it must not be kept
// across a run, which may append tasks and move the vector's storage.
Task* occurrence_on(Plan& plan, RecordId series, Date date) {
  for (Task& task : plan.tasks)
    if (task.series_id == series && task.series_date == date) return &task;
  return nullptr;
}

// The occurrence that must be there; a missing one fails the test and yields a scratch task.
Task& existing_occurrence(Plan& plan, RecordId series, Date date) {
  if (Task* task = occurrence_on(plan, series, date)) return *task;
  ADD_FAILURE() << "no occurrence of " << series << " on " << date.to_string();
  // The reference must outlive the call, hence a static object. It is reset on each miss so that
  // edits made through an earlier one do not show up in the next.
  static Task scratch;
  scratch = Task{};
  return scratch;
}

// Sets the flag and the date together. Tests that need a completed occurrence without a completion
// date set the flag by hand instead.
void complete(Task& task, Date on) {
  task.completed = true;
  task.completed_on = on;
}

// True when the run added at least one occurrence, false when the plan already had all it could
// reach. Tests that expect identifiers to run out call materialize_occurrences themselves and look
// at the error.
bool run(Plan& plan, Date today) { return plan.refresh_occurrences(today).value(); }

// Asks whether a schedule yields any date at all, counted from its start and not from today. The
// monthly case with interval 12 from February only ever lands in Februaries, so a 30th never
// comes, while 29 February is fine because leap years have one. A start on the latest date still
// counts as an occurrence although nothing can follow it.
TEST(RepeatHasOccurrenceTest, SchedulesWithAndWithoutDates) {
  struct Case {
    const char* name;
    Task task;
    bool expected;
  };
  Task no_start = repeating(1, kToday, Repeat::Daily);
  no_start.start.reset();
  const Case cases[] = {
      {"no start", no_start, false},
      {"never", repeating(1, kToday, Repeat::Never), false},
      {"daily", repeating(1, kToday, Repeat::Daily), true},
      {"daily, count 0", repeating(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(0))), false},
      {"daily, end before the start",
       repeating(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::on(plus(kToday, -1)))), false},
      {"daily, end on the start", repeating(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::on(kToday))), true},
      {"yearly on 30 February",
       repeating(1, kToday, Repeat::Yearly, rule_with(1, {}, {CalendarDay{MonthPattern::day(30), 2}})), false},
      {"yearly on 29 February",
       repeating(1, kToday, Repeat::Yearly, rule_with(1, {}, {CalendarDay{MonthPattern::day(29), 2}})), true},
      {"monthly on the 30th every 12 months from February",
       repeating(1, d(2024, 2, 1), Repeat::Monthly, rule_with(12, {}, {CalendarDay{MonthPattern::day(30), {}}})),
       false},
      {"monthly on the 30th, end before the first one",
       repeating(1, d(2024, 2, 1), Repeat::Monthly,
                 rule_with(1, RepeatEnd::on(d(2024, 2, 29)), {CalendarDay{MonthPattern::day(30), {}}})),
       false},
      {"after completion", repeating(1, kToday, Repeat::AfterCompletion), true},
      {"after completion, count 0", repeating(1, kToday, Repeat::AfterCompletion, rule_with(1, RepeatEnd::after(0))),
       false},
      {"after completion, end before the start",
       repeating(1, kToday, Repeat::AfterCompletion, rule_with(1, RepeatEnd::on(plus(kToday, -1)))), false},
      {"weekly on the latest date", repeating(1, Date::latest(), Repeat::Weekly), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.task.repeat_has_occurrence(), c.expected) << c.name;
}

// Every field of the source is given a non-default value so that a wrongly kept or wrongly cleared
// one shows up in the comparison. The expected task starts as a copy and lists just the
// differences, so whatever is not reassigned, such as trashed, deferred and
// repeat_after_completion, has to carry over.
TEST(BuildOccurrenceTest, KeepsTheContentAndStartsAfresh) {
  Task source = template_task(7, d(2024, 3, 1), Repeat::Weekly, rule_with(2, RepeatEnd::after(5)));
  source.description = "east side";
  source.project = 3;
  source.tags = {"home", "garden"};
  source.checklist = {{"fill can", true}, {"south window", false}};
  source.due = d(2024, 3, 4);
  source.time = TimeOfDay::hms(8, 30);
  source.estimate_minutes = 15;
  source.reminder = true;
  source.repeat_after_completion = true;
  source.priority = Priority::High;
  source.event = true;
  source.deferred = true;
  source.in_progress = true;
  source.custom_board_column = 4;
  source.completed = true;
  source.completed_on = d(2024, 3, 2);
  source.archived = d(2024, 3, 2);
  source.trashed = d(2024, 3, 3);
  source.focus_sessions = 9;
  source.series_id = 99;

  Task expected = source;
  expected.id = 42;
  expected.start = d(2024, 3, 15);
  // The span is 1 to 4 March, three days, so an occurrence on 15 March is due on 18 March. The
  // series_id becomes the template's own id 7 and replaces the 99 it carried.
  expected.due = d(2024, 3, 18);
  expected.series_id = 7;
  expected.series_date = d(2024, 3, 15);
  expected.repeat = Repeat::Never;
  expected.repeat_rule = RepeatRule{};
  expected.repeat_template = false;
  expected.in_progress = false;
  expected.completed = false;
  expected.completed_on.reset();
  expected.archived.reset();
  expected.custom_board_column.reset();
  expected.focus_sessions = 0;
  expected.checklist[0].done = false;
  EXPECT_EQ(build_occurrence(source, d(2024, 3, 1), d(2024, 3, 15), 42), expected);

  // A due that would leave the range is dropped, not wrapped.
  EXPECT_EQ(build_occurrence(source, d(2024, 3, 1), Date::latest(), 42).due, std::nullopt);
  source.due.reset();
  EXPECT_EQ(build_occurrence(source, d(2024, 3, 1), d(2024, 3, 15), 42).due, std::nullopt);
}

// The successor is found by stepping from the start until the date lies after the completion day,
// with at least one step. Weekly and two weeks late: +7 and +14 are not after +14, so +21 is
// taken. Daily and five days early: one step gives +1. Each monthly step goes on from the date
// before it, so 31 January becomes 28 February, 28 March, 28 April and 28 May, and does not return
// to the 31st.
TEST(NextPlainOccurrenceTest, SuccessorDates) {
  struct Case {
    const char* name;
    Repeat kind;
    std::optional<Date> start;
    std::optional<Date> due;
    Date completed_on;
    std::optional<Date> expected_start;
    std::optional<Date> expected_due;
  };
  const Case cases[] = {
      {"weekly on its start day", Repeat::Weekly, kToday, {}, kToday, plus(kToday, 7), {}},
      {"weekly, two weeks late", Repeat::Weekly, kToday, {}, plus(kToday, 14), plus(kToday, 21), {}},
      {"daily three days late", Repeat::Daily, kToday, plus(kToday, 2), plus(kToday, 3), plus(kToday, 4),
       plus(kToday, 6)},
      {"daily, early", Repeat::Daily, kToday, {}, plus(kToday, -5), plus(kToday, 1), {}},
      {"monthly from 31 January", Repeat::Monthly, d(2023, 1, 31), {}, d(2023, 2, 10), d(2023, 2, 28), {}},
      {"monthly stays clamped", Repeat::Monthly, d(2023, 2, 28), {}, d(2023, 3, 1), d(2023, 3, 28), {}},
      {"monthly, several months late", Repeat::Monthly, d(2023, 1, 31), {}, d(2023, 5, 1), d(2023, 5, 28), {}},
      {"yearly from 29 February", Repeat::Yearly, d(2024, 2, 29), {}, d(2024, 2, 29), d(2025, 2, 28), {}},
      {"no start: from the completion day", Repeat::Daily, {}, {}, kToday, plus(kToday, 1), {}},
      {"due that cannot move",
       Repeat::Daily,
       plus(Date::latest(), -3),
       Date::latest(),
       plus(Date::latest(), -3),
       plus(Date::latest(), -2),
       {}},
      {"past the latest date", Repeat::Daily, Date::latest(), {}, Date::latest(), {}, {}},
      {"weekly, late near the latest date",
       Repeat::Weekly,
       plus(Date::latest(), -20),
       {},
       plus(Date::latest(), -3),
       {},
       {}},
  };
  for (const Case& c : cases) {
    // The helper needs a start, so kToday is only a placeholder here; the case's own start, which
    // may be absent, replaces it on the next line.
    Task task = repeating(5, kToday, c.kind);
    task.start = c.start;
    task.due = c.due;
    complete(task, c.completed_on);
    const std::optional<Task> successor = next_plain_occurrence(task, c.completed_on);
    // A task whose very first step leaves the range does not start a series.
    const bool first_step_fits = c.start != Date::latest();
    EXPECT_EQ(task.series_id, first_step_fits ? std::optional<RecordId>(5) : std::nullopt) << c.name;
    if (!c.expected_start) {
      EXPECT_FALSE(successor.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(successor.has_value()) << c.name;
    EXPECT_EQ(successor->start, c.expected_start) << c.name;
    EXPECT_EQ(successor->due, c.expected_due) << c.name;
  }
}

TEST(NextPlainOccurrenceTest, CopiesTheTaskAsOpen) {
  // The rule's interval is 3, yet the successor expected below is 7 days later and not 21: a plain
  // weekly task moves by one week whatever its interval says.
  Task task = repeating(5, kToday, Repeat::Weekly, rule_with(3));
  task.series_id = 2;
  task.checklist = {{"a", true}};
  task.in_progress = true;
  task.custom_board_column = 8;
  task.focus_sessions = 4;
  task.trashed = kToday;
  complete(task, kToday);
  task.archived = kToday;
  const Task before = task;
  // The copy keeps id 5, since the caller assigns the new one, and also keeps the trashed date and
  // series_id 2. Completion, archive date, progress, board column, focus sessions and ticked
  // checklist items are what gets cleared.
  Task expected = task;
  expected.start = plus(kToday, 7);
  expected.completed = false;
  expected.completed_on.reset();
  expected.archived.reset();
  expected.in_progress = false;
  expected.custom_board_column.reset();
  expected.focus_sessions = 0;
  expected.checklist[0].done = false;
  EXPECT_EQ(next_plain_occurrence(task, kToday), expected);
  EXPECT_EQ(task, before) << "a series identifier already there is kept";

  for (Repeat kind : {Repeat::Never, Repeat::AfterCompletion}) {
    Task plain = repeating(5, kToday, kind);
    EXPECT_FALSE(next_plain_occurrence(plain, kToday).has_value());
    EXPECT_EQ(plain.series_id, std::nullopt) << "no series for a task without a successor";
  }
}

// Tasks a and b form series 1 on today and today + 1; c has neither series nor start. Ignoring a
// leaves nothing on today, while ignoring b still finds a. The last two calls show that absent
// values are compared like any other: c matches absent against absent unless c itself is the
// ignored task.
TEST(OccurrenceExistsTest, MatchesSeriesAndStartExceptTheIgnoredTask) {
  Task a = repeating(1, kToday, Repeat::Daily);
  a.series_id = 1;
  Task b = repeating(2, plus(kToday, 1), Repeat::Daily);
  b.series_id = 1;
  Task c = repeating(3, kToday, Repeat::Never);
  c.start.reset();
  const std::vector<Task> tasks{a, b, c};
  EXPECT_FALSE(occurrence_exists(tasks, 1, 1, kToday));
  EXPECT_TRUE(occurrence_exists(tasks, 2, 1, kToday));
  EXPECT_TRUE(occurrence_exists(tasks, 1, 1, plus(kToday, 1)));
  EXPECT_FALSE(occurrence_exists(tasks, 1, 2, plus(kToday, 1)));
  EXPECT_TRUE(occurrence_exists(tasks, 1, std::nullopt, std::nullopt));
  EXPECT_FALSE(occurrence_exists(tasks, 3, std::nullopt, std::nullopt));
}

TEST(ScheduleChangedTest, OnlyScheduleFieldsCount) {
  // Each case edits a fresh copy of this task, so a single field differs at a time. A field
  // wrongly taken for part of the schedule would make a save remove and regenerate occurrences
  // that it should refresh in place.
  const Task stored = template_task(1, kToday, Repeat::Weekly);
  struct Case {
    const char* name;
    void (*edit)(Task&);
    bool expected;
  };
  const Case cases[] = {
      {"nothing", [](Task&) {}, false},
      {"title", [](Task& t) { t.title = "other"; }, false},
      {"due and time",
       [](Task& t) {
         t.due = kToday;
         t.time = TimeOfDay::hms(9, 0);
       },
       false},
      {"template flag", [](Task& t) { t.repeat_template = false; }, false},
      {"start", [](Task& t) { t.start = plus(kToday, 1); }, true},
      {"no start", [](Task& t) { t.start.reset(); }, true},
      {"kind", [](Task& t) { t.repeat = Repeat::Daily; }, true},
      {"interval", [](Task& t) { t.repeat_rule.interval = 2; }, true},
      {"a weekday", [](Task& t) { t.repeat_rule.weekdays[3] = true; }, true},
      {"calendar days", [](Task& t) { t.repeat_rule.calendar_days.push_back({}); }, true},
      {"end", [](Task& t) { t.repeat_rule.end = RepeatEnd::after(3); }, true},
      {"after completion", [](Task& t) { t.repeat_after_completion = true; }, true},
  };
  for (const Case& c : cases) {
    Task updated = stored;
    c.edit(updated);
    EXPECT_EQ(schedule_changed(stored, updated), c.expected) << c.name;
  }
}

// The template sits at index 0 and the 60 occurrences follow with ids 2 to 61. A day later the
// window is today + 1 to today + 60, of which 59 dates are known, so one is added. From today + 8
// it reaches today + 67 and adds seven, giving 68 in all.
TEST(MaterializeTest, DailyTemplateFillsSixtyDatesThenOneADay) {
  Plan plan = plan_with({template_task(1, kToday, Repeat::Daily)});
  EXPECT_TRUE(run(plan, kToday));
  EXPECT_EQ(series_dates(plan, 1), days_from(kToday, 60));
  for (std::size_t i = 0; i < 60; ++i) EXPECT_EQ(plan.tasks[i + 1].id, 2 + i);
  EXPECT_EQ(plan.next_id, 62u);

  const Plan after_first = plan;
  EXPECT_FALSE(run(plan, kToday)) << "a second run on the same day adds nothing";
  EXPECT_EQ(plan, after_first);

  EXPECT_TRUE(run(plan, plus(kToday, 1)));
  EXPECT_EQ(series_dates(plan, 1), days_from(kToday, 61)) << "exactly one more, today + 60";
  EXPECT_EQ(plan.tasks.back().id, 62u);
  EXPECT_EQ(plan.next_id, 63u);

  // A week's gap brings the series back to 60 dates ahead, none twice and none missing.
  EXPECT_TRUE(run(plan, plus(kToday, 8)));
  EXPECT_EQ(series_dates(plan, 1), days_from(kToday, 68));
}

// Runs day after day, with gaps, create every date that some run could reach exactly once and
// in date order (a date that only fell into a gap stays missing), each under its own identifier.
TEST(MaterializeTest, DailyRunsNeitherDuplicateNorSkipDates) {
  // Index 0 is Monday, so the set entries 1, 3 and 5 stand for Tuesday, Thursday and Saturday.
  constexpr std::array<bool, 7> kTueThuSat{false, true, false, true, false, true, false};
  const Date first_day = d(2023, 12, 20);
  struct Case {
    const char* name;
    Task source;
  };
  Task weekly = template_task(1, d(2023, 11, 29), Repeat::Weekly, rule_with(2));
  weekly.repeat_rule.weekdays = kTueThuSat;
  const Case cases[] = {
      {"daily", template_task(1, first_day, Repeat::Daily)},
      {"every third day from the past", template_task(1, d(2023, 1, 5), Repeat::Daily, rule_with(3))},
      {"every second week on three days", weekly},
      {"monthly on the 31st",
       template_task(1, d(2023, 8, 31), Repeat::Monthly, rule_with(1, {}, {CalendarDay{MonthPattern::day(31), {}}}))},
      {"monthly, last Friday and the 1st",
       template_task(1, d(2023, 1, 1), Repeat::Monthly,
                     rule_with(1, {},
                               {CalendarDay{MonthPattern::weekday(MonthWeek::Last, 4), {}},
                                CalendarDay{MonthPattern::day(1), {}}}))},
      {"yearly from 29 February", template_task(1, d(2020, 2, 29), Repeat::Yearly)},
      {"daily with a count", template_task(1, d(2023, 12, 1), Repeat::Daily, rule_with(2, RepeatEnd::after(70)))},
      {"daily with an end date",
       template_task(1, first_day, Repeat::Daily, rule_with(1, RepeatEnd::on(d(2024, 3, 1))))},
  };
  // Days between successive runs, 145 in total. The 90 is longer than a daily run reaches: the run
  // on day 53 gets as far as day 112 and the next one starts on day 143, so days 113 to 142 remain
  // missing. The 1s around the gaps check that overlapping windows do not create a date twice.
  const int steps[] = {1, 1, 1, 2, 1, 5, 1, 1, 30, 1, 1, 7, 1, 90, 1, 1};
  for (const Case& c : cases) {
    // What each run can reach: from its day, at most 60 dates, none past the horizon but the first.
    const RepeatSchedule schedule{c.source.repeat_rule, *c.source.start, c.source.repeat};
    std::set<Date> reachable;
    auto reach_from = [&](Date today) {
      // Works out the reachable dates from the schedule iterator alone, without looking at the
      // plan, so it can serve as an independent expectation. The iterator is left open to the
      // latest date because the first date is accepted even beyond the horizon; the horizon is
      // applied to the later ones in the loop.
      OccurrenceIter iter = occurrence_iter_new(schedule, today, Date::latest());
      const std::vector<Date> dates = collect_occurrences(iter, kMaxDatesPerRun);
      for (std::size_t k = 0; k < dates.size(); ++k)
        if (k == 0 || dates[k] <= occurrence_horizon(today)) reachable.insert(dates[k]);
    };
    Plan plan = plan_with({c.source});
    Date today = first_day;
    ASSERT_TRUE(plan.refresh_occurrences(today).ok());
    reach_from(today);
    for (int step : steps) {
      today = plus(today, step);
      ASSERT_TRUE(plan.refresh_occurrences(today).ok()) << c.name;
      reach_from(today);
    }
    // A set iterates in ascending order without repeats, so one comparison with the task order
    // covers missing dates, duplicates and dates out of order.
    const std::vector<Date> expected(reachable.begin(), reachable.end());
    EXPECT_EQ(series_dates(plan, 1), expected) << c.name;
    std::set<RecordId> ids;
    for (const Task& task : plan.tasks) ids.insert(task.id);
    EXPECT_EQ(ids.size(), plan.tasks.size()) << c.name;
    // New occurrences are appended with rising identifiers, so the last task holds the highest one
    // and the counter stands just past it.
    EXPECT_EQ(plan.next_id, plan.tasks.back().id + 1) << c.name;
  }
}

// Each source is run once on kToday, so every expected list begins with the first scheduled date
// that is not before today. Three limits apply to calendar series: the horizon on 10 March 2026,
// 60 examined dates, and the series' own end. The first date is exempt from the horizon, as the
// yearly case starting in 2029 shows.
TEST(MaterializeTest, HorizonAndPerRunLimits) {
  struct Case {
    const char* name;
    Task source;
    std::vector<Date> expected;
  };
  std::vector<Date> fifteenths;
  // Runs from 15 March 2024 to 15 February 2026. The next one, 15 March 2026, falls five days past
  // the horizon.
  for (std::int64_t m = 0; m < 24; ++m) fifteenths.push_back(*d(2024, 3, 15).plus_months(m));
  std::vector<Date> weekly;
  // The 60th date is today + 413, well inside the 730 days of the horizon, so here the number of
  // dates ends the run.
  for (std::int64_t w = 0; w < 60; ++w) weekly.push_back(plus(kToday, 7 * w));
  // Counts are taken from the start, not from today: 12 daily dates from today - 10 end on today +
  // 1, so two remain. With 20000 cut to 9999, a start on today - 9998 has its last date exactly
  // today. An interval cut to 100 gives dates up to today + 700, as today + 800 is past the
  // horizon.
  const Case cases[] = {
      {"monthly on the 15th up to 24 months ahead",
       template_task(1, d(2024, 1, 15), Repeat::Monthly, rule_with(1, {}, {CalendarDay{MonthPattern::day(15), {}}})),
       fifteenths},
      {"horizon day itself is included",
       template_task(1, kToday, Repeat::Monthly, rule_with(24)),
       {kToday, d(2026, 3, 10)}},
      {"yearly beyond the horizon: the first date only",
       template_task(1, d(2029, 6, 1), Repeat::Yearly),
       {d(2029, 6, 1)}},
      {"weekly stops at 60 dates, inside the horizon", template_task(1, kToday, Repeat::Weekly), weekly},
      {"started in the past: from today",
       template_task(1, plus(kToday, -30), Repeat::Daily, rule_with(20, RepeatEnd::on(plus(kToday, 50)))),
       {plus(kToday, 10), plus(kToday, 30), plus(kToday, 50)}},
      {"count end with a late window",
       template_task(1, plus(kToday, -10), Repeat::Daily, rule_with(1, RepeatEnd::after(12))),
       {kToday, plus(kToday, 1)}},
      {"count 20000 acts as 9999",
       template_task(1, plus(kToday, -9998), Repeat::Daily, rule_with(1, RepeatEnd::after(20000))),
       {kToday}},
      {"count 0", template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(0))), {}},
      {"inclusive end date",
       template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::on(plus(kToday, 2)))),
       {kToday, plus(kToday, 1), plus(kToday, 2)}},
      {"end date before today",
       template_task(1, plus(kToday, -9), Repeat::Daily, rule_with(1, RepeatEnd::on(plus(kToday, -1)))),
       {}},
      {"interval 0 acts as 1",
       template_task(1, kToday, Repeat::Daily, rule_with(0, RepeatEnd::after(3))),
       {kToday, plus(kToday, 1), plus(kToday, 2)}},
      {"interval 250 acts as 100",
       template_task(1, kToday, Repeat::Daily, rule_with(250)),
       {kToday, plus(kToday, 100), plus(kToday, 200), plus(kToday, 300), plus(kToday, 400), plus(kToday, 500),
        plus(kToday, 600), plus(kToday, 700)}},
      {"kind Never", template_task(1, kToday, Repeat::Never), {}},
  };
  for (const Case& c : cases) {
    Plan plan = plan_with({c.source});
    EXPECT_EQ(run(plan, kToday), !c.expected.empty()) << c.name;
    EXPECT_EQ(series_dates(plan, 1), c.expected) << c.name;
  }
}

TEST(MaterializeTest, NearTheLatestDate) {
  // Six days are left, today included, so the daily series ends on the latest date itself. The
  // monthly one has no room for a second date, and the third would need 100 days after its
  // completion.
  const Date today = plus(Date::latest(), -5);
  Plan plan = plan_with({template_task(1, today, Repeat::Daily), template_task(2, plus(today, 1), Repeat::Monthly),
                         template_task(3, today, Repeat::AfterCompletion, rule_with(100))});
  EXPECT_TRUE(run(plan, today));
  EXPECT_EQ(series_dates(plan, 1), days_from(today, 6));
  EXPECT_EQ(series_dates(plan, 2), std::vector<Date>{plus(today, 1)});
  complete(existing_occurrence(plan, 3, today), today);
  const Plan before = plan;
  EXPECT_FALSE(run(plan, today)) << "the next after-completion date is out of range";
  EXPECT_EQ(plan, before);
}

TEST(MaterializeTest, OnlyActiveTemplatesWithAStartGenerate) {
  Task trashed = template_task(1, kToday, Repeat::Daily);
  trashed.trashed = kToday;
  Task archived = template_task(2, kToday, Repeat::Daily);
  archived.archived = kToday;
  Task no_start = template_task(3, kToday, Repeat::Daily);
  no_start.start.reset();
  const Task plain = repeating(4, kToday, Repeat::Daily);
  // Comparing the whole plan afterwards also shows that next_id did not move, so a run that
  // generates nothing uses up no identifiers.
  Plan plan = plan_with({trashed, archived, no_start, plain});
  const Plan before = plan;
  EXPECT_FALSE(run(plan, kToday));
  EXPECT_EQ(plan, before);
}

TEST(MaterializeTest, KnownDatesAreNeverGeneratedAgain) {
  Plan plan = plan_with({template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(5)))});
  ASSERT_TRUE(run(plan, kToday));
  ASSERT_EQ(series_dates(plan, 1), days_from(kToday, 5));
  // The user moves one occurrence, completes, archives and trashes others, and purges one.
  existing_occurrence(plan, 1, kToday).start = plus(kToday, 40);
  complete(existing_occurrence(plan, 1, plus(kToday, 1)), kToday);
  existing_occurrence(plan, 1, plus(kToday, 2)).archived = kToday;
  existing_occurrence(plan, 1, plus(kToday, 3)).trashed = kToday;
  // Imitates a purge: the task goes and the skipped pair inserted next takes its place as the
  // record of that date. Without the pair, today + 4 would look new and be generated again.
  std::erase_if(plan.tasks, [](const Task& t) { return t.series_date == plus(kToday, 4); });
  plan.skipped_occurrences.insert({1, plus(kToday, 4)});
  const Plan before = plan;
  EXPECT_FALSE(run(plan, kToday));
  EXPECT_EQ(plan, before);
}

TEST(MaterializeTest, SixtyKnownDatesUseUpTheRun) {
  Plan plan = plan_with({template_task(1, kToday, Repeat::Daily)});
  // Skips today to today + 59. Although today + 60 is free and inside the horizon, the first run
  // stops after 60 known dates; a day later the window has moved by one and takes it in.
  for (const Date& date : days_from(kToday, 60)) plan.skipped_occurrences.insert({1, date});
  const Plan before = plan;
  EXPECT_FALSE(run(plan, kToday)) << "known dates count towards the 60 examined";
  EXPECT_EQ(plan, before);
  EXPECT_TRUE(run(plan, plus(kToday, 1)));
  EXPECT_EQ(series_dates(plan, 1), std::vector<Date>{plus(kToday, 60)});
}

TEST(MaterializeTest, AfterCompletionTemplatesOneAtATime) {
  // The interval is 2 days and counts from the later of the occurrence's date and its completion:
  // completed on +2 gives +4, and that one, completed early on +3, gives +6 and not +5.
  Plan plan = plan_with({template_task(1, kToday, Repeat::AfterCompletion, rule_with(2, RepeatEnd::after(3)))});
  EXPECT_TRUE(run(plan, kToday));
  EXPECT_EQ(series_dates(plan, 1), std::vector<Date>{kToday});
  EXPECT_FALSE(run(plan, plus(kToday, 30))) << "nothing until the occurrence is completed";

  // Completed two days late: the next one falls two days after the completion.
  complete(existing_occurrence(plan, 1, kToday), plus(kToday, 2));
  EXPECT_TRUE(run(plan, plus(kToday, 2)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{kToday, plus(kToday, 4)}));
  EXPECT_FALSE(run(plan, plus(kToday, 2)));

  // Completed early: the occurrence's own date counts.
  complete(existing_occurrence(plan, 1, plus(kToday, 4)), plus(kToday, 3));
  EXPECT_TRUE(run(plan, plus(kToday, 3)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{kToday, plus(kToday, 4), plus(kToday, 6)}));

  // The count of 3 is reached, also when occurrences have been purged.
  complete(existing_occurrence(plan, 1, plus(kToday, 6)), plus(kToday, 6));
  // Copied before the next run so that both versions start from the same state. In the copy the
  // three tasks are replaced by three skipped pairs and the last completion, so the tally still
  // comes to 3 and today + 8 is not generated.
  Plan purged = plan;
  EXPECT_FALSE(run(plan, plus(kToday, 6)));
  std::erase_if(purged.tasks, [](const Task& t) { return t.series_id == 1u; });
  purged.skipped_occurrences = {{1, kToday}, {1, plus(kToday, 4)}, {1, plus(kToday, 6)}};
  purged.purged_series_completions[1] = {plus(kToday, 6), plus(kToday, 6)};
  const Plan before = purged;
  EXPECT_FALSE(run(purged, plus(kToday, 6)));
  EXPECT_EQ(purged, before);
}

// Several series in one plan, their tasks interleaved and out of identifier order: each
// series counts only its own occurrences, and of two on its latest date the first listed
// decides whether it goes on.
TEST(MaterializeTest, EachSeriesTalliesItsOwnOccurrencesInListOrder) {
  const Date day = plus(kToday, -4);
  // Builds occurrences with build_occurrence instead of a run, since a run would not create two of
  // the same series on the same date. The temporary template exists only to be copied from.
  const auto occurrence = [&](RecordId id, RecordId series, bool done) {
    Task task = build_occurrence(template_task(series, day, Repeat::AfterCompletion), day, day, id);
    if (done) complete(task, day);
    return task;
  };
  for (const bool completed_first : {false, true}) {
    SCOPED_TRACE(completed_first ? "series 30 completed first" : "series 30 open first");
    Plan plan =
        plan_with({template_task(30, day, Repeat::AfterCompletion, rule_with(2)), occurrence(41, 10, true),
                   occurrence(42, 30, completed_first), occurrence(43, 20, true), occurrence(44, 30, !completed_first),
                   occurrence(45, 10, false), template_task(10, day, Repeat::AfterCompletion, rule_with(3))});
    // Series 10 can go on in both rounds, because its completed task 41 comes before the open 45.
    // Series 30 goes on only when 42 is the completed one. The new dates, day + 3 and day + 2, lie
    // before kToday: an after-completion date is not moved up to today.
    EXPECT_TRUE(plan.occurrences_pending(kToday));
    EXPECT_TRUE(run(plan, kToday));
    EXPECT_EQ(series_dates(plan, 10), (std::vector<Date>{day, day, plus(day, 3)}));
    const std::vector<Date> thirty =
        completed_first ? std::vector<Date>{day, day, plus(day, 2)} : std::vector<Date>{day, day};
    EXPECT_EQ(series_dates(plan, 30), thirty);
    EXPECT_EQ(series_dates(plan, 20), std::vector<Date>{day}) << "no template, nothing generated";
    EXPECT_FALSE(plan.occurrences_pending(kToday));
  }
}

TEST(MaterializeTest, AfterCompletionFromAPurgedCompletion) {
  // The skipped pair supplies the count and the purged completion supplies the dates: planned for
  // -20, completed on -18, so with an interval of 5 the next falls on -13. An end on -14 is one
  // day too early for it, which is what the second plan checks.
  Plan plan = plan_with({template_task(1, plus(kToday, -20), Repeat::AfterCompletion, rule_with(5))});
  plan.skipped_occurrences = {{1, plus(kToday, -20)}};
  plan.purged_series_completions[1] = {plus(kToday, -20), plus(kToday, -18)};
  EXPECT_TRUE(run(plan, kToday));
  EXPECT_EQ(series_dates(plan, 1), std::vector<Date>{plus(kToday, -13)});

  // An end date before the next date stops the series.
  Plan ended = plan_with(
      {template_task(1, plus(kToday, -20), Repeat::AfterCompletion, rule_with(5, RepeatEnd::on(plus(kToday, -14))))});
  ended.skipped_occurrences = plan.skipped_occurrences;
  ended.purged_series_completions = plan.purged_series_completions;
  EXPECT_FALSE(run(ended, kToday));

  // An end date before the start: nothing at all.
  Plan never =
      plan_with({template_task(1, kToday, Repeat::AfterCompletion, rule_with(5, RepeatEnd::on(plus(kToday, -1))))});
  EXPECT_FALSE(run(never, kToday));
}

// A purged pending occurrence is passed by, as a calendar series passes by a purged date.
TEST(MaterializeTest, AfterCompletionGoesOnPastAPurgedPendingOccurrence) {
  const Date start = d(2025, 1, 1);
  Plan plan = plan_with({template_task(1, start, Repeat::AfterCompletion, rule_with(3))});
  EXPECT_TRUE(run(plan, start));
  complete(existing_occurrence(plan, 1, start), start);
  EXPECT_TRUE(run(plan, start));
  ASSERT_EQ(series_dates(plan, 1), (std::vector<Date>{start, d(2025, 1, 4)}));

  // The newest occurrence is the last task, and its id is read before the purge removes it. The
  // completion on 1 January still leads to 4 January, now skipped, so another interval of 3 days
  // is added and gives 7 January.
  const RecordId pending = plan.tasks.back().id;
  plan.trash_task(pending, start);
  plan.purge_task(pending);
  EXPECT_EQ(series_dates(plan, 1), std::vector<Date>{start});
  EXPECT_TRUE(run(plan, d(2025, 1, 2)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{start, d(2025, 1, 7)}));

  // Several purged dates in a row, and a series whose first occurrence was purged.
  const RecordId next = plan.tasks.back().id;
  plan.trash_task(next, start);
  plan.purge_task(next);
  // A pair put in by hand, for a date that had no task. With 4, 7 and 10 January all skipped, the
  // search goes on in steps of three to 13 January.
  plan.skipped_occurrences.insert({1, d(2025, 1, 10)});
  EXPECT_TRUE(run(plan, d(2025, 1, 2)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{start, d(2025, 1, 13)}));

  Plan first_purged = plan_with({template_task(1, start, Repeat::AfterCompletion, rule_with(3, RepeatEnd::after(2)))});
  // The start is known only as skipped and no completion is recorded, yet the series is not stuck:
  // it goes on to 4 January. The skipped pair and that task make up the count of 2.
  first_purged.skipped_occurrences = {{1, start}};
  EXPECT_TRUE(run(first_purged, start));
  EXPECT_EQ(series_dates(first_purged, 1), std::vector<Date>{d(2025, 1, 4)});
  // The purged one counts: with a count of 2 nothing follows the second.
  complete(existing_occurrence(first_purged, 1, d(2025, 1, 4)), d(2025, 1, 4));
  EXPECT_FALSE(run(first_purged, d(2025, 1, 4)));
}

// The flag keeps the weekly dates but allows one open occurrence at a time. The first run takes
// today and not the earlier -14 or -7, so dates still come from the calendar and from today on,
// unlike kind AfterCompletion, where the completion day sets the next date.
TEST(MaterializeTest, RepeatAfterCompletionOnAWeeklyTemplate) {
  Task weekly = template_task(1, plus(kToday, -14), Repeat::Weekly);
  weekly.repeat_after_completion = true;
  Plan plan = plan_with({weekly});
  EXPECT_TRUE(run(plan, kToday));
  EXPECT_EQ(series_dates(plan, 1), std::vector<Date>{kToday});
  EXPECT_FALSE(run(plan, plus(kToday, 30)));

  // Completed 10 days late: the next date after the later of its date and today.
  complete(existing_occurrence(plan, 1, kToday), plus(kToday, 10));
  EXPECT_TRUE(run(plan, plus(kToday, 10)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{kToday, plus(kToday, 14)}));

  // Completed on its own day, today: the next one is a week later, not today again.
  complete(existing_occurrence(plan, 1, plus(kToday, 14)), plus(kToday, 14));
  EXPECT_TRUE(run(plan, plus(kToday, 14)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{kToday, plus(kToday, 14), plus(kToday, 21)}));

  // Completed a week late, on a day of the schedule: that day is not taken again.
  complete(existing_occurrence(plan, 1, plus(kToday, 21)), plus(kToday, 28));
  EXPECT_TRUE(run(plan, plus(kToday, 28)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{kToday, plus(kToday, 14), plus(kToday, 21), plus(kToday, 35)}));
}

TEST(MaterializeTest, AnArchiveDateStandsInForAMissingCompletionDate) {
  Plan plan = plan_with({template_task(1, kToday, Repeat::AfterCompletion, rule_with(3))});
  ASSERT_TRUE(run(plan, kToday));
  // The reference stays good for the two edits only; the run below appends to plan.tasks and may
  // move them. With no completion date, the archive date + 5 plus the interval of 3 gives + 8.
  Task& first = existing_occurrence(plan, 1, kToday);
  first.completed = true;
  first.archived = plus(kToday, 5);
  EXPECT_TRUE(run(plan, plus(kToday, 5)));
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{kToday, plus(kToday, 8)}));

  // Archived but not completed: the series waits.
  Plan waiting = plan_with({template_task(1, kToday, Repeat::AfterCompletion, rule_with(3))});
  ASSERT_TRUE(run(waiting, kToday));
  existing_occurrence(waiting, 1, kToday).archived = kToday;
  EXPECT_FALSE(run(waiting, plus(kToday, 5)));
}

TEST(MaterializeTest, IdentifiersComeFromTheAllocationCandidate) {
  Plan plan = plan_with({template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(2)))});
  // Tasks and reminders draw on one range of identifiers: next_id is 2 here, but reminder 40
  // pushes the first new occurrence to 41. In the second plan local_id_floor does the same and
  // lifts it to 500.
  plan.reminders.push_back(Reminder{40, {}, "r"});
  EXPECT_TRUE(run(plan, kToday));
  EXPECT_EQ(plan.tasks[1].id, 41u);
  EXPECT_EQ(plan.tasks[2].id, 42u);
  EXPECT_EQ(plan.next_id, 43u);

  Plan floored = plan_with({template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(1)))});
  floored.local_id_floor = 500;
  EXPECT_TRUE(run(floored, kToday));
  EXPECT_EQ(floored.tasks[1].id, 500u);
  EXPECT_EQ(floored.next_id, 501u);
}

TEST(MaterializeTest, ExhaustionInTheMiddleOfARunLeavesThePlanAsItWas) {
  // Room for two fresh identifiers: the first template takes one and one from the reuse map,
  // the second needs two.
  Plan plan = plan_with({template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(2))),
                         template_task(2, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(2)))});
  // The counter may reach kMaxRecordId but that value is not handed out, so two identifiers
  // remain. Today's occurrence of the first template takes one, its second takes 77 from the map,
  // and the other template needs two more: three against two. The run fails as a whole, and the
  // plan shows no trace of what had been prepared.
  plan.next_id = kMaxRecordId - 2;
  ReuseMap reuse{{plus(kToday, 1), 77}};
  const Plan before = plan;
  EXPECT_EQ(plan.materialize_occurrences(kToday, 1, reuse), (Result<bool, IdsExhausted>(err(IdsExhausted{}))));
  EXPECT_EQ(plan, before);
  EXPECT_TRUE(reuse.empty()) << "identifiers taken from the reuse map stay taken";

  // One identifier fewer needed: the run fits exactly.
  plan.next_id = kMaxRecordId - 4;
  EXPECT_TRUE(run(plan, kToday));
  EXPECT_EQ(plan.tasks.back().id, kMaxRecordId - 1);
  EXPECT_EQ(plan.next_id, kMaxRecordId);
  EXPECT_EQ(plan.allocate_id(), (Result<RecordId, IdsExhausted>(err(IdsExhausted{}))));
}

TEST(MaterializeTest, ReusedIdentifiersNeedNoFreshOnes) {
  Plan plan = plan_with({template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(2)))});
  // The counter is already at its limit, so the run can succeed only because both dates find an
  // identifier in the map. The entry for today + 5 lies beyond the count of 2 and stays in the
  // map.
  plan.next_id = kMaxRecordId;
  ReuseMap reuse{{kToday, 70}, {plus(kToday, 1), 71}, {plus(kToday, 5), 72}};
  EXPECT_TRUE(plan.materialize_occurrences(kToday, 1, reuse).value());
  EXPECT_EQ(plan.tasks[1].id, 70u);
  EXPECT_EQ(plan.tasks[2].id, 71u);
  EXPECT_EQ(plan.next_id, kMaxRecordId) << "no identifier was taken from the counter";
  EXPECT_EQ(reuse, (ReuseMap{{plus(kToday, 5), 72}}));

  // Another template's dates do not take them.
  Plan other = plan_with({template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(1)))});
  // The map is passed for template 2, which this plan does not have. Template 1 generates today as
  // well but gets 2 from the counter, and the entry for the same date is left in place.
  ReuseMap for_two{{kToday, 70}};
  EXPECT_TRUE(other.materialize_occurrences(kToday, 2, for_two).value());
  EXPECT_EQ(other.tasks[1].id, 2u);
  EXPECT_EQ(for_two.size(), 1u);
}

TEST(PruneSeriesOccurrencesTest, RemovesOnlyUntouchedOccurrencesFromTheDate) {
  Plan plan = plan_with({template_task(1, kToday, Repeat::Daily, rule_with(1, RepeatEnd::after(6)))});
  ASSERT_TRUE(run(plan, kToday));
  // The new title makes this occurrence differ from what its template would generate, which marks
  // it as changed. Of today to today + 5, pruning from today + 2 therefore removes +2, +3 and +5
  // and leaves +4.
  existing_occurrence(plan, 1, plus(kToday, 4)).title = "changed";
  Plan pruned = plan;
  pruned.prune_series_occurrences(1, plus(kToday, 2));
  EXPECT_EQ(series_dates(pruned, 1), (std::vector<Date>{kToday, plus(kToday, 1), plus(kToday, 4)}));

  // Task 2 is an occurrence and 99 does not exist; either way pruning must leave the plan alone.
  for (RecordId id : {RecordId{2}, RecordId{99}}) {
    Plan unchanged = plan;
    unchanged.prune_series_occurrences(id, kToday);
    EXPECT_EQ(unchanged, plan) << "not a template: " << id;
  }
  Plan no_start = plan;
  no_start.tasks[0].start.reset();
  const Plan before = no_start;
  no_start.prune_series_occurrences(1, kToday);
  EXPECT_EQ(no_start, before);
}

// What saving a template does, in the order the save runs its steps.
void save_template(Plan& plan, Date today, const Task& updated) {
  // A copy, because the stored version is overwritten two steps later and rework_series_on_save
  // needs old and new side by side. The task is looked up again after that call, since removing
  // occurrences can shift the list. The caller must likewise pass its own copy as updated, not a
  // reference into plan.tasks.
  const Task stored = *plan.find_task(updated.id);
  ReuseMap reuse = rework_series_on_save(plan, today, stored, updated);
  *plan.find_task(updated.id) = updated;
  ASSERT_TRUE(plan.materialize_occurrences(today, updated.id, reuse).ok());
}

class ReworkSeriesTest : public ::testing::Test {
 protected:
  // Starts a week before kToday so that one occurrence is already past when the tests save. The
  // six get ids 2 to 7 in date order and next_id is 8. The description on today + 14 makes that
  // one a changed occurrence, to be left alone by each save below.
  void SetUp() override {
    plan = plan_with({template_task(1, plus(kToday, -7), Repeat::Weekly, rule_with(1, RepeatEnd::after(6)))});
    ASSERT_TRUE(run(plan, plus(kToday, -7)));
    ASSERT_EQ(series_dates(plan, 1), (std::vector<Date>{plus(kToday, -7), kToday, plus(kToday, 7), plus(kToday, 14),
                                                        plus(kToday, 21), plus(kToday, 28)}));
    existing_occurrence(plan, 1, plus(kToday, 14)).description = "bring the ladder";
  }
  RecordId id_on(Date date) { return existing_occurrence(plan, 1, date).id; }
  Plan plan;
};

TEST_F(ReworkSeriesTest, SameScheduleRefreshesUntouchedOccurrences) {
  const Plan before = plan;
  Task updated = plan.tasks[0];
  updated.title = "Water the ferns";
  save_template(plan, kToday, updated);
  ASSERT_EQ(plan.tasks.size(), before.tasks.size());
  for (std::size_t i = 1; i < plan.tasks.size(); ++i) {
    const Task& now = plan.tasks[i];
    EXPECT_EQ(now.id, before.tasks[i].id);
    // The template has no description, so a non-empty one identifies the changed occurrence on
    // today + 14. That one and the past one keep the old title; equal ids show that the others
    // were refreshed and not replaced.
    const bool refreshed = *now.series_date >= kToday && now.description.empty();
    EXPECT_EQ(now.title, refreshed ? "Water the ferns" : "Water the plants") << now.series_date->to_string();
  }
}

TEST_F(ReworkSeriesTest, NewScheduleRegeneratesWithOldIdentifiers) {
  const Plan before = plan;
  const RecordId past = id_on(plus(kToday, -7));
  const RecordId today_id = id_on(kToday);
  const RecordId week3 = id_on(plus(kToday, 21));
  Task updated = plan.tasks[0];
  // Both weekdays are set so that Sundays stay in the schedule next to Mondays. The start is a
  // Sunday, index 6, and the remainder by 7 wraps the following day round to Monday, index 0.
  updated.repeat_rule.weekdays[updated.start->weekday()] = true;
  updated.repeat_rule.weekdays[(updated.start->weekday() + 1) % 7] = true;  // and the day after
  // Called alone first to look at the map before generation draws on it: today, +7, +21 and +28
  // were untouched and are removed, four entries. The stored template comes from the saved copy,
  // so it cannot change while the plan is being reworked.
  const ReuseMap reuse = rework_series_on_save(plan, kToday, before.tasks[0], updated);
  EXPECT_EQ(reuse.size(), 4u);
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{plus(kToday, -7), plus(kToday, 14)}));

  // Back to the state of SetUp, so that the complete save does not start from the already thinned
  // series.
  plan = before;
  save_template(plan, kToday, updated);
  // Sundays and Mondays, six counted from the start: -7, -6 (past, not generated), 0, +1, +7, +8;
  // the changed occurrence on +14 stays.
  EXPECT_EQ(id_on(plus(kToday, -7)), past);
  EXPECT_EQ(id_on(kToday), today_id);
  EXPECT_EQ(occurrence_on(plan, 1, plus(kToday, 21)), nullptr) << "beyond the new count";
  EXPECT_EQ(existing_occurrence(plan, 1, plus(kToday, 14)).description, "bring the ladder");
  const std::vector<Date> dates = series_dates(plan, 1);
  EXPECT_EQ(std::set<Date>(dates.begin(), dates.end()).size(), dates.size()) << "no date twice";
  EXPECT_EQ(
      std::set<Date>(dates.begin(), dates.end()),
      (std::set<Date>{plus(kToday, -7), kToday, plus(kToday, 1), plus(kToday, 7), plus(kToday, 8), plus(kToday, 14)}));
  // Index 3 is the occurrence on today + 7, after the template, -7 and today. It gets its old id 4
  // back through the map, while +1 and +8 had no earlier occurrence and take 8 and 9 from the
  // counter.
  EXPECT_EQ(id_on(plus(kToday, 7)), before.tasks[3].id);
  EXPECT_EQ(id_on(plus(kToday, 1)), before.next_id) << "a new date gets a fresh identifier";
  EXPECT_EQ(id_on(plus(kToday, 8)), before.next_id + 1);
  for (const Task& task : plan.tasks) EXPECT_NE(task.id, week3) << "a date that does not come again frees nothing";
}

TEST_F(ReworkSeriesTest, NoLongerATemplateRemovesUntouchedFutureOccurrences) {
  const Plan before = plan;
  Task updated = plan.tasks[0];
  updated.repeat = Repeat::Never;
  updated.repeat_template = false;
  // The schedule counts as changed, so the untouched occurrences from today on are removed. The
  // generation step then finds no template and adds nothing, which is why next_id stays the same
  // and the identifiers in the map are not used.
  save_template(plan, kToday, updated);
  EXPECT_EQ(series_dates(plan, 1), (std::vector<Date>{plus(kToday, -7), plus(kToday, 14)}));
  EXPECT_EQ(plan.next_id, before.next_id);
}

}  // namespace
}  // namespace planner

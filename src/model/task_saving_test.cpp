/*
 * Checks saving a task into a plan: when the result stands for a series, how identifiers are
 * handed out, and that a failed save leaves no trace. The failure tests push next_id to the end of
 * the range so that allocation fails at a chosen stage, then compare the whole plan with a copy
 * taken before. The last test checks that an edit to a template reaches its generated occurrences
 * without replacing them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/plan.h"
#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using namespace testing;

const Date kToday = day(2025, 3, 5);

// Both fields are required because a series_id alone does not make a task an occurrence.
std::size_t occurrences_of(const Plan& plan, RecordId series) {
  return static_cast<std::size_t>(std::count_if(plan.tasks.begin(), plan.tasks.end(),
                                                [&](const Task& t) { return t.series_id == series && t.series_date; }));
}

TEST(SaveTaskTest, DecidesWhetherTheTaskStandsForASeries) {
  enum class Stored { None, Plain, PlainRepeating, Template };
  struct Case {
    const char* name;
    Stored stored;
    Repeat repeat;
    bool start, completed, occurrence, custom_rule, after_completion;
    bool expect_template;
  };
  // The flags follow Case: start, completed, occurrence, custom_rule, after_completion, then the
  // expected result. A stored plain repeating task stays plain until its rule is customised or it
  // repeats after completion, whereas a plain task newly given a repeat becomes a template at
  // once.
  const Case cases[] = {
      {"new weekly with a start", Stored::None, Repeat::Weekly, true, false, false, false, false, true},
      {"new weekly without a start", Stored::None, Repeat::Weekly, false, false, false, false, false, false},
      {"new task that never repeats", Stored::None, Repeat::Never, true, false, false, false, false, false},
      {"new after-completion task", Stored::None, Repeat::AfterCompletion, true, false, false, false, false, true},
      {"plain repeating stays plain", Stored::PlainRepeating, Repeat::Daily, true, false, false, false, false, false},
      {"plain repeating with a rule", Stored::PlainRepeating, Repeat::Daily, true, false, false, true, false, true},
      {"plain repeating after completion", Stored::PlainRepeating, Repeat::Daily, true, false, false, false, true,
       true},
      {"plain repeating turned after-completion", Stored::PlainRepeating, Repeat::AfterCompletion, true, false, false,
       false, false, true},
      {"plain task given a repeat", Stored::Plain, Repeat::Daily, true, false, false, false, false, true},
      {"template stays a template", Stored::Template, Repeat::Daily, true, false, false, false, false, true},
      {"template that stops repeating", Stored::Template, Repeat::Never, true, false, false, false, false, false},
      {"occurrence never becomes a template", Stored::Plain, Repeat::Daily, true, false, true, true, false, false},
      {"completed task with a repeat", Stored::None, Repeat::Daily, true, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    Plan plan;
    plan.next_id = 10;
    // Identifier 0 matches no stored task, so the save treats this one as new and allocates an
    // identifier for it.
    Task edited = task_with_id(0);
    if (c.stored != Stored::None) {
      Task stored = task_with_id(4, kToday);
      if (c.stored == Stored::PlainRepeating) stored.repeat = Repeat::Daily;
      if (c.stored == Stored::Template) {
        stored.repeat = Repeat::Daily;
        stored.repeat_template = true;
      }
      plan.tasks.push_back(stored);
      edited = stored;
    }
    edited.repeat = c.repeat;
    edited.start = c.start ? std::optional<Date>(kToday) : std::nullopt;
    edited.completed = c.completed;
    // Planted so the outcome is visible: becoming a template must clear the link, and any other
    // save must leave it at 3.
    edited.series_id = 3;
    if (c.occurrence) edited.series_date = kToday;
    if (c.custom_rule) edited.repeat_rule.interval = 2;
    edited.repeat_after_completion = c.after_completion;

    auto saved = plan.save_task(edited, kToday);
    ASSERT_TRUE(saved) << c.name;
    const Task* task = plan.find_task(*saved);
    ASSERT_NE(task, nullptr) << c.name;
    EXPECT_EQ(task->repeat_template, c.expect_template) << c.name;
    EXPECT_EQ(task->series_id, c.expect_template ? std::nullopt : std::optional<RecordId>(3)) << c.name;
    EXPECT_EQ(task->repeat, c.repeat) << c.name;
    // Occurrences should exist exactly when the task was saved as a template.
    EXPECT_EQ(occurrences_of(plan, *saved) > 0, c.expect_template) << c.name;
  }
}

TEST(SaveTaskTest, ANewTaskGetsAFreshIdentifierAndAnEditKeepsItsPlace) {
  Plan plan = plan_with({task_with_id(1), task_with_id(2)});
  Task fresh = task_with_id(0, std::nullopt, "fresh");
  EXPECT_EQ(plan.save_task(fresh, kToday).value(), 3u);
  ASSERT_EQ(plan.tasks.size(), 3u);
  EXPECT_EQ(plan.tasks[2].title, "fresh");

  Task edited = plan.tasks[0];
  edited.title = "edited";
  // An edit returns the same identifier and writes into the same slot, so the list neither grows
  // nor changes order.
  EXPECT_EQ(plan.save_task(edited, kToday).value(), 1u);
  EXPECT_EQ(plan.tasks[0].title, "edited");
  EXPECT_EQ(plan.tasks.size(), 3u);
  // Only the new task used up an identifier, taking 3; the edit took none.
  EXPECT_EQ(plan.next_id, 4u);
}

TEST(SaveTaskTest, ANewTaskWithoutIdentifiersLeavesThePlanAsItWas) {
  Plan plan = plan_with({task_with_id(1)});
  // At this value no identifier can be allocated, so the save fails before it touches the task
  // list.
  plan.next_id = kMaxRecordId;
  const Plan before = plan;
  EXPECT_FALSE(plan.save_task(task_with_id(0), kToday));
  EXPECT_EQ(plan, before);
}

Task weekly_template(RecordId id, Date start) {
  Task task = task_with_id(id, start, "weekly");
  // Only the repeat is set; save_task itself decides that the task is a template.
  task.repeat = Repeat::Weekly;
  return task;
}

// The new template's identifier is the last one left; its occurrences find none.
TEST(SaveTaskTest, GenerationWithoutIdentifiersGivesBackTheNewIdentifier) {
  Plan plan = plan_with({task_with_id(1)});
  plan.next_id = kMaxRecordId - 1;
  const Plan before = plan;
  EXPECT_FALSE(plan.save_task(weekly_template(0, kToday), kToday));
  // The comparison includes next_id, so the identifier given to the template must be handed back
  // along with its entry in the list.
  EXPECT_EQ(plan, before);
}

// A new schedule removes untouched occurrences before generation runs out of identifiers:
// all of it is undone.
TEST(SaveTaskTest, GenerationWithoutIdentifiersUndoesTheReworkedSeries) {
  Plan plan;
  const RecordId id = plan.save_task(weekly_template(0, kToday), kToday).value();
  // Makes sure there are many generated occurrences for the edit to rework; otherwise the undo
  // would prove little.
  ASSERT_GT(occurrences_of(plan, id), 50u);
  // One occurrence now differs from what was generated, so the restored plan must bring back the
  // user's change as well.
  plan.tasks.back().title = "changed by the user";
  // Set after the first save, so the original series is complete and only the reworked one runs
  // out.
  plan.next_id = kMaxRecordId;
  const Plan before = plan;

  Task edited = *plan.find_task(id);
  edited.repeat = Repeat::Daily;
  EXPECT_FALSE(plan.save_task(edited, kToday));
  EXPECT_EQ(plan, before);
}

TEST(SaveTaskTest, EditsReachTheUntouchedFutureOccurrences) {
  Plan plan;
  const RecordId id = plan.save_task(weekly_template(0, kToday), kToday).value();
  const std::size_t count = occurrences_of(plan, id);
  // Snapshot for comparing identifiers, since the next save rewrites the occurrences in place.
  const Plan generated = plan;

  Task edited = *plan.find_task(id);
  edited.title = "renamed";
  ASSERT_EQ(plan.save_task(edited, kToday).value(), id);
  EXPECT_EQ(occurrences_of(plan, id), count);
  ASSERT_EQ(plan.tasks.size(), generated.tasks.size());
  // Index 0 is the template, which was added before its occurrences. The rest must keep their
  // identifiers while taking the new title, so links to them stay good.
  for (std::size_t i = 1; i < plan.tasks.size(); ++i) {
    EXPECT_EQ(plan.tasks[i].id, generated.tasks[i].id);
    EXPECT_EQ(plan.tasks[i].title, "renamed");
  }
}

}  // namespace
}  // namespace planner

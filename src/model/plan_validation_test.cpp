/*
 * Checks that validate_plan refuses a bad plan with the right kind of error and the right message
 * in both languages, and that it returns a good plan with a usable next_id. Each refusal case
 * takes the same small valid plan and breaks one or two things in it, so the reported kind also
 * shows which check comes first. The two identifier rules are then tested directly on lists of
 * records.
 */
#include "model/plan_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/language.h"

namespace planner {
namespace {

// No identifier can follow this value, so no next_id could lie above it.
constexpr RecordId kMaxId = std::numeric_limits<RecordId>::max();

Task task_with(RecordId id, std::optional<std::uint32_t> estimate = std::nullopt) {
  Task task;
  task.id = id;
  task.title = "task " + std::to_string(id);
  task.estimate_minutes = estimate;
  return task;
}

// Ids 1, 2 and 3 are taken across tasks and projects and next_id is one above them. The cases
// below rely on these numbers.
Plan valid_plan() {
  Plan plan;
  plan.next_id = 4;
  plan.tasks = {task_with(1, 30), task_with(2)};
  plan.projects.push_back(Project{});
  plan.projects.back().id = 3;
  return plan;
}

TEST(ValidatePlanTest, FirstFailingCheckInOrder) {
  apply_language(Language::English);
  struct Case {
    const char* name;
    std::function<void(Plan&)> change;
    PlanError::Kind kind;
    const char* english;
    const char* russian;
  };
  const Case cases[] = {
      {"version 2", [](Plan& p) { p.version = 2; }, PlanError::Kind::UnsupportedVersion, "Unsupported data version",
       "Неподдерживаемая версия данных"},
      {"version 0 and equal hours",
       [](Plan& p) {
         // Two faults at once: the version must be reported, so it is checked before the hours.
         p.version = 0;
         p.work_end = p.work_start;
       },
       PlanError::Kind::UnsupportedVersion, "Unsupported data version", "Неподдерживаемая версия данных"},
      {"equal hours", [](Plan& p) { p.work_start = p.work_end = TimeOfDay::hms(9, 0); }, PlanError::Kind::WorkdayOrder,
       "The workday must end after it starts", "Конец рабочего дня должен быть позже начала"},
      {"end a nanosecond early",
       [](Plan& p) {
         // The fourth argument is nanoseconds, so the start is 9:00:00.000000001 and the end lies
         // just before it.
         p.work_start = TimeOfDay::hms(9, 0, 0, 1);
         p.work_end = TimeOfDay::hms(9, 0);
       },
       PlanError::Kind::WorkdayOrder, "The workday must end after it starts",
       "Конец рабочего дня должен быть позже начала"},
      {"zero estimate and bad ids",
       [](Plan& p) {
         // The zero estimate must win over the id 0 of the next task, so estimates are checked
         // before identifiers.
         p.tasks.push_back(task_with(7, 0));
         p.tasks.push_back(task_with(0));
       },
       PlanError::Kind::ZeroEstimate, "Task duration must be positive",
       "Длительность задачи должна быть положительной"},
      {"task and habit share an id",
       [](Plan& p) {
         p.habits.push_back(Habit{});
         // Id 2 is also the second task's, so uniqueness must hold across the kinds of record and
         // not just within one list.
         p.habits.back().id = 2;
       },
       PlanError::Kind::InvalidIds, "Invalid record identifiers", "Повреждены идентификаторы записей"},
      {"project id 0", [](Plan& p) { p.projects.back().id = 0; }, PlanError::Kind::InvalidIds,
       "Invalid record identifiers", "Повреждены идентификаторы записей"},
      {"largest column id",
       [](Plan& p) {
         p.board_columns.push_back(CustomBoardColumn{});
         p.board_columns.back().id = kMaxId;
       },
       PlanError::Kind::InvalidIds, "Invalid record identifiers", "Повреждены идентификаторы записей"},
  };
  for (const Case& c : cases) {
    for (Language language : {Language::English, Language::Russian}) {
      apply_language(language);
      // The plan is rebuilt for each language because the previous run moved it into
      // validate_plan.
      Plan plan = valid_plan();
      c.change(plan);
      Result<Plan, PlanError> validated = validate_plan(std::move(plan));
      ASSERT_FALSE(validated.ok()) << c.name;
      EXPECT_EQ(validated.error().kind(), c.kind) << c.name;
      EXPECT_EQ(validated.error().text(), language == Language::English ? c.english : c.russian) << c.name;
    }
  }
}

TEST(ValidatePlanTest, ValidPlanComesBackNormalised) {
  Plan plan = valid_plan();
  // 3 is already the project's id and lies below task 10. This is repaired rather than refused:
  // next_id becomes 10 + 1 = 11.
  plan.next_id = 3;
  plan.tasks.push_back(task_with(10));
  Result<Plan, PlanError> validated = validate_plan(plan);
  ASSERT_TRUE(validated.ok());
  EXPECT_EQ(validated->next_id, 11u);
  EXPECT_EQ(validated->tasks, plan.tasks);
  EXPECT_TRUE(validate_plan(Plan{}).ok());
}

TEST(InvalidIdTest, PlanAndSnapshotRules) {
  std::vector<Task> tasks = {task_with(1), task_with(5)};
  EXPECT_FALSE(find_invalid_plan_id(tasks, {}, {}, {}));
  // In a snapshot every id must be below next_id: 5 is refused against 5 and accepted against 6.
  EXPECT_TRUE(find_invalid_snapshot_id(5, tasks, {}, {}, {}));
  EXPECT_FALSE(find_invalid_snapshot_id(6, tasks, {}, {}, {}));
  tasks.back().id = 4;
  EXPECT_FALSE(find_invalid_snapshot_id(5, tasks, {}, {}, {}));
  // The plan rule does not compare with next_id, only refuses the largest value.
  EXPECT_FALSE(find_invalid_plan_id(std::vector{task_with(kMaxId - 1)}, {}, {}, {}));
  EXPECT_TRUE(find_invalid_plan_id(std::vector{task_with(kMaxId)}, {}, {}, {}));
  std::vector<Habit> habits(1);
  // Both ids are 1 and below 9, so only the clash between task and habit can be found.
  habits[0].id = 1;
  EXPECT_TRUE(find_invalid_snapshot_id(9, tasks, habits, {}, {}));
  EXPECT_TRUE(find_invalid_snapshot_id(9, std::vector{task_with(0)}, {}, {}, {}));
}

}  // namespace
}  // namespace planner

/*
 * Decides whether a plan may be accepted and turns it into its normalised form. validate_plan runs
 * its checks in turn and returns at the first that fails; normalize_plan sees only a plan that
 * passed them all. Both identifier checks share one walk and differ in the order of their lists
 * and in the rule that calls a single identifier invalid.
 */
#include "model/plan_validation.h"

#include <limits>
#include <set>

#include "model/language.h"
#include "model/normalize.h"

namespace planner {

namespace {

// Walks the identifiers of each list in turn until `invalid` refuses one or repeats one seen.
template <typename Invalid, typename... Lists>
bool find_invalid_id(Invalid invalid, const Lists&... lists) {
  // One set serves all the lists, so identifier 5 on a task and again on a project counts as a
  // repeat.
  std::set<RecordId> seen;
  auto walk = [&](const auto& list) {
    for (const auto& record : list)
      if (invalid(record.id) || !seen.insert(record.id).second) return true;
    return false;
  };
  // The fold runs left to right and stops at the first list that returns true.
  return (walk(lists) || ...);
}

std::string plan_error_text(PlanError::Kind kind) {
  switch (kind) {
    case PlanError::Kind::UnsupportedVersion:
      return bilingual("Неподдерживаемая версия данных", "Unsupported data version");
    case PlanError::Kind::WorkdayOrder:
      return bilingual("Конец рабочего дня должен быть позже начала", "The workday must end after it starts");
    case PlanError::Kind::ZeroEstimate:
      return bilingual("Длительность задачи должна быть положительной", "Task duration must be positive");
    case PlanError::Kind::InvalidIds:
      return bilingual("Повреждены идентификаторы записей", "Invalid record identifiers");
  }
  // Reached only by a value outside the enumerators, so that every path returns a text.
  return bilingual("Повреждены идентификаторы записей", "Invalid record identifiers");
}

}  // namespace

PlanError::PlanError(Kind kind) : kind_(kind), text_(plan_error_text(kind)) {}

bool find_invalid_plan_id(std::span<const Task> tasks, std::span<const Project> projects, std::span<const Habit> habits,
                          std::span<const CustomBoardColumn> board_columns) {
  auto invalid = [](RecordId id) { return id == 0 || id == std::numeric_limits<RecordId>::max(); };
  return find_invalid_id(invalid, tasks, projects, habits, board_columns);
}

bool find_invalid_snapshot_id(RecordId next_id, std::span<const Task> tasks, std::span<const Habit> habits,
                              std::span<const Project> projects, std::span<const CustomBoardColumn> board_columns) {
  // With next_id 10, identifier 9 passes and 10 is refused.
  auto invalid = [next_id](RecordId id) { return id == 0 || id >= next_id; };
  return find_invalid_id(invalid, tasks, habits, projects, board_columns);
}

Result<Plan, PlanError> validate_plan(Plan plan) {
  if (plan.version != 1) return err(PlanError(PlanError::Kind::UnsupportedVersion));
  // Equal times are refused too: 9:00 to 9:00 is not a workday.
  if (!(plan.work_start < plan.work_end)) return err(PlanError(PlanError::Kind::WorkdayOrder));
  for (const Task& task : plan.tasks)
    if (task.estimate_minutes == 0u) return err(PlanError(PlanError::Kind::ZeroEstimate));
  if (find_invalid_plan_id(plan.tasks, plan.projects, plan.habits, plan.board_columns))
    return err(PlanError(PlanError::Kind::InvalidIds));
  normalize_plan(plan);
  return plan;
}

}  // namespace planner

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
  std::set<RecordId> seen;
  auto walk = [&](const auto& list) {
    for (const auto& record : list)
      if (invalid(record.id) || !seen.insert(record.id).second) return true;
    return false;
  };
  return (walk(lists) || ...);
}

IoError invalid(const char* russian, const char* english) {
  return IoError(IoErrorKind::InvalidData, bilingual(russian, english));
}

}  // namespace

bool find_invalid_plan_id(std::span<const Task> tasks, std::span<const Project> projects, std::span<const Habit> habits,
                          std::span<const CustomBoardColumn> board_columns) {
  auto invalid = [](RecordId id) { return id == 0 || id == std::numeric_limits<RecordId>::max(); };
  return find_invalid_id(invalid, tasks, projects, habits, board_columns);
}

bool find_invalid_snapshot_id(RecordId next_id, std::span<const Task> tasks, std::span<const Habit> habits,
                              std::span<const Project> projects, std::span<const CustomBoardColumn> board_columns) {
  auto invalid = [next_id](RecordId id) { return id == 0 || id >= next_id; };
  return find_invalid_id(invalid, tasks, habits, projects, board_columns);
}

Result<Plan, IoError> validate_plan(Plan plan) {
  if (plan.version != 1) return err(invalid("Неподдерживаемая версия данных", "Unsupported data version"));
  if (!(plan.work_start < plan.work_end))
    return err(invalid("Конец рабочего дня должен быть позже начала", "The workday must end after it starts"));
  for (const Task& task : plan.tasks)
    if (task.estimate_minutes == 0u)
      return err(invalid("Длительность задачи должна быть положительной", "Task duration must be positive"));
  if (find_invalid_plan_id(plan.tasks, plan.projects, plan.habits, plan.board_columns))
    return err(invalid("Повреждены идентификаторы записей", "Invalid record identifiers"));
  normalize_plan(plan);
  return plan;
}

}  // namespace planner

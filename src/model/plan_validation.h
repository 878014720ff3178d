#pragma once
// The checks every plan passes before the owner takes it: one read from a file and one a
// client submits.

#include <span>

#include "base/result.h"
#include "local/posix/io_error.h"
#include "model/plan.h"

namespace planner {

// Refuses, in this order and with the first failure only, a format version other than 1,
// working hours that do not end after they start, a task estimate of 0 minutes and
// record identifiers that break find_invalid_plan_id; otherwise returns the plan
// normalised. Errors: InvalidData with the check's message in the process's language.
Result<Plan, IoError> validate_plan(Plan plan);

// Whether an identifier of the tasks, projects, habits or board columns (walked in that
// order) is 0, the largest 64-bit value, or repeats one seen before in any of the lists.
bool find_invalid_plan_id(std::span<const Task> tasks, std::span<const Project> projects, std::span<const Habit> habits,
                          std::span<const CustomBoardColumn> board_columns);

// The same walk over a synchronisation snapshot's tasks, habits, projects and board
// columns (in that order), where an identifier is invalid when it is 0, not below the
// snapshot's next_id, or repeated.
bool find_invalid_snapshot_id(RecordId next_id, std::span<const Task> tasks, std::span<const Habit> habits,
                              std::span<const Project> projects, std::span<const CustomBoardColumn> board_columns);

}  // namespace planner

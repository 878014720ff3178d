#pragma once
// The checks every plan passes before the owner takes it: one read from a file and one a
// client submits.

#include <span>
#include <string>

#include "base/result.h"
#include "model/plan.h"

namespace planner {

// Why a plan was refused, with the message in the process's language at the time of the
// check.
class PlanError {
 public:
  enum class Kind {
    UnsupportedVersion,
    WorkdayOrder,
    ZeroEstimate,
    InvalidIds,
  };
  explicit PlanError(Kind kind);
  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  bool operator==(const PlanError&) const = default;

 private:
  Kind kind_;
  std::string text_;
};

// Refuses, in this order and with the first failure only, a format version other than 1,
// working hours that do not end after they start, a task estimate of 0 minutes and
// record identifiers that break find_invalid_plan_id; otherwise returns the plan
// normalised. Errors: the PlanError of the first failed check.
Result<Plan, PlanError> validate_plan(Plan plan);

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

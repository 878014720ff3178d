#pragma once
// Changes to the plan through the command interface: create a task, schedule its start or
// deadline, complete it. Identifiers arrive as the text the caller typed.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "base/date.h"
#include "base/result.h"
#include "commands/command_effect.h"
#include "commands/command_error.h"
#include "commands/task_info.h"
#include "model/plan.h"

namespace planner {

struct CommandResult {
  CommandEffect effect = CommandEffect::Created;
  // The task after the command.
  TaskInfo task;

  bool operator==(const CommandResult&) const = default;
};

struct Command {
  struct Create {
    std::string title;
    std::optional<std::string> project;
    std::optional<Date> start;
    std::optional<Date> due;
    std::optional<std::uint32_t> estimate_minutes;

    bool operator==(const Create&) const = default;
  };
  struct ScheduleStart {
    std::string id;
    Date date;
    std::optional<std::uint32_t> estimate_minutes;

    bool operator==(const ScheduleStart&) const = default;
  };
  struct ScheduleDue {
    std::string id;
    Date date;

    bool operator==(const ScheduleDue&) const = default;
  };
  struct Complete {
    std::string id;

    bool operator==(const Complete&) const = default;
  };

  std::variant<Create, ScheduleStart, ScheduleDue, Complete> value;

  bool operator==(const Command&) const = default;

  // Runs the command on `plan`; `today` is the caller's local date (the completion date).
  // All checks come before the first change, so a refusal leaves the plan as it was.
  // Create: EmptyTitle, InvalidDates, InvalidEstimate, InvalidId, ProjectNotFound,
  // IdExhausted, in that order. ScheduleStart/ScheduleDue: InvalidId, TaskNotFound,
  // TaskNotEditable, InvalidEstimate, InvalidDates. Complete: InvalidId, TaskNotFound,
  // EventCompletion, AlreadyCompleted, TaskNotEditable, IdExhausted.
  Result<CommandResult, CommandError> execute(Plan& plan, Date today) const;
};

}  // namespace planner

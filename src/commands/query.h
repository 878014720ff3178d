#pragma once
// Questions to the plan through the command interface: one task, the inbox, a text search,
// the plan of a day. Queries never change the plan.

#include <string>
#include <variant>
#include <vector>

#include "base/date.h"
#include "base/result.h"
#include "commands/command_error.h"
#include "commands/day_plan.h"
#include "commands/task_info.h"
#include "model/plan.h"

namespace planner {

struct QueryResult {
  // One task (get), a list of tasks (inbox, find) or a day plan (day).
  std::variant<TaskInfo, std::vector<TaskInfo>, DayPlan> value;

  bool operator==(const QueryResult&) const = default;
};

struct Query {
  struct Get {
    std::string id;

    bool operator==(const Get&) const = default;
  };
  struct Inbox {
    bool operator==(const Inbox&) const = default;
  };
  struct Find {
    std::string text;

    bool operator==(const Find&) const = default;
  };
  struct Day {
    Date date;

    bool operator==(const Day&) const = default;
  };

  std::variant<Get, Inbox, Find, Day> value;

  bool operator==(const Query&) const = default;

  // Answers the query from `plan`; `today` is the caller's local date, the date the view
  // filters use and the bound of the overdue list. Only Get fails: InvalidId, TaskNotFound.
  Result<QueryResult, CommandError> execute(const Plan& plan, Date today) const;
};

}  // namespace planner

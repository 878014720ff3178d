#pragma once

#include <string>
#include <utility>

#include "base/date.h"
#include "model/record_id.h"

namespace planner {

// A reminder that has come due; `title` is the task's title when it was collected.
struct Reminder {
  RecordId task_id = 0;
  DateTime at;
  std::string title;

  bool operator==(const Reminder&) const = default;
};

// A reminder's task and the moment it comes due.
using ReminderMoment = std::pair<RecordId, DateTime>;

}  // namespace planner

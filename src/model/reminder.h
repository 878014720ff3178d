#pragma once

#include <string>

#include "model/date.h"
#include "model/record_id.h"

namespace planner {

// A reminder that has come due; `title` is the task's title when it was collected.
struct Reminder {
  RecordId task_id = 0;
  DateTime at;
  std::string title;

  bool operator==(const Reminder&) const = default;
};

}  // namespace planner

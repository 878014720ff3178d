#pragma once

#include <optional>

#include "base/date.h"

namespace planner {

// True when either is absent or the due date is on or after the start.
inline bool dates_in_order(std::optional<Date> start, std::optional<Date> due) {
  return !start || !due || *due >= *start;
}

}  // namespace planner

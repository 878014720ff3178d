#pragma once
// What the Habits view keeps between frames: the last day of its grid and the habit the
// details pane shows.

#include <optional>

#include "base/date.h"
#include "model/record_id.h"

namespace planner::workspace {

struct HabitsState {
  // The last day of the habit grid; none: today.
  std::optional<Date> anchor;
  std::optional<RecordId> selected;
};

}  // namespace planner::workspace

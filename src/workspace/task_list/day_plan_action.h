#pragma once
// What the day plan card asks its host to do in one frame, and the host's way of doing it:
// the card itself never changes the plan.

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "base/date.h"
#include "model/record_id.h"
#include "workspace/app/day_plan_schedule.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

struct DayPlanAction {
  // Open the task in the editor.
  struct Open {
    RecordId task = 0;
    bool operator==(const Open&) const = default;
  };
  // Give the task this time of day; none removes its time.
  struct SetTime {
    RecordId task = 0;
    std::optional<TimeOfDay> time;
    bool operator==(const SetTime&) const = default;
  };
  // Swap two positions of the day's flexible tasks.
  struct MoveInDayOrder {
    std::size_t from = 0;
    std::size_t to = 0;
    bool operator==(const MoveInDayOrder&) const = default;
  };

  std::variant<Open, SetTime, MoveInDayOrder> value;

  bool operator==(const DayPlanAction&) const = default;
};

// The payload of a day plan row while it is dragged toward the strip: the task and the
// day of the schedule the row belongs to (a drag begun before midnight is not today's).
struct DayPlanDragPayload {
  static constexpr std::string_view kDragKind = "day-plan-task";
  RecordId task = 0;
  Date date;
};

// Carries out the action on today's schedule:
// - Open: the task opens in the editor with its dates section unfolded.
// - SetTime: for a task starting today that is open and not deferred, and only when the time
//   changes, through an editor draft validated against today: the task takes the draft's
//   time and reminder, with an undo snapshot, and the plan is submitted; a draft that does
//   not validate changes nothing and its message becomes the notice.
// - MoveInDayOrder: today's stored day order becomes moved_day_order of it, with an undo
//   snapshot, and the plan is submitted.
// A task no longer in the visible plan is left alone.
void apply_day_plan_action(WorkspaceEdits& edits, const DayPlanSchedule& schedule, const DayPlanAction& action);

}  // namespace planner::workspace

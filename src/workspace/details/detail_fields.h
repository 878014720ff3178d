#pragma once
// What the details pane shows of a task, computed before it is drawn: the six labelled
// field rows and whether a separator opens the description and checklist.

#include <array>
#include <string>

#include "base/date.h"
#include "model/plan.h"
#include "model/task.h"
#include "workspace/native/color.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/icon.h"

namespace planner::workspace {

struct DetailField {
  // The icon before the label (the project row without a project shows the Inbox icon);
  // ignored when `project_dot` is set.
  Icon icon = Icon::Calendar;
  // The project row of a task with a project: a dot in the value colour in place of an icon.
  bool project_dot = false;
  std::string label;
  std::string value;
  Color value_color;

  bool operator==(const DetailField&) const = default;
};

inline constexpr std::size_t kDetailFieldCount = 6;

// Date and time, Deadline (day and month, no year), Project, Priority, Reminder, Repeat, in
// the current language; "—" for an absent deadline, project or reminder.
std::array<DetailField, kDetailFieldCount> detail_fields(const Plan& plan, const Task& task, Date today,
                                                         const Palette& palette);

// Whether the description or the checklist follows the tags, after a separator.
bool details_have_notes(const Task& task);

}  // namespace planner::workspace

#pragma once
// What the Settings page keeps between frames: the backup path as typed and the work-hours
// form.

#include <optional>
#include <string>

#include "workspace/app/work_hours_form.h"

namespace planner::workspace {

struct SettingsState {
  std::string backup_path;
  // Absent until the page first draws it.
  std::optional<WorkHoursForm> work_hours_form;
};

}  // namespace planner::workspace

#pragma once
// The work-hours form of the Settings page: the two texts the user edits, the hours they
// were made from, and the rules by which the form follows the plan until the user edits it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/date.h"
#include "base/result.h"
#include "protocol/marker.h"
#include "workspace/app/unsettled_save.h"

namespace planner::workspace {

struct WorkHours {
  TimeOfDay start;
  TimeOfDay end;

  bool operator==(const WorkHours&) const = default;
};

// The two texts of the form, start then end.
using WorkHoursTexts = std::pair<std::string, std::string>;

struct WorkHoursForm {
  // The confirmed snapshot the texts were last brought in step with; the base of "Apply".
  // While the user edits, it follows the confirmed plan as long as that stores `hours`.
  std::optional<Marker> base_marker;
  std::string start_text;
  std::string end_text;
  // The hours the texts were last made from: the stored hours as of `base_marker`.
  WorkHours hours;
  // Set by the first "Apply": from then on the form is checked every frame.
  bool validating = false;
  // The confirmed marker whose plan the plan-changed banner showed in the last frame drawn.
  std::optional<Marker> banner_marker = {};
  // An "Apply" sent without a definite answer yet: the texts then, and the hours sent.
  std::optional<UnsettledSave<WorkHoursTexts, WorkHours>> unsettled = {};

  bool operator==(const WorkHoursForm&) const = default;
};

enum class WorkHoursProblem : std::uint8_t {
  Format,  // a text is not a time "%H:%M"
  Order,   // the end is not after the start on the same day
};

// The problem's message in the current language.
const char* work_hours_problem_text(WorkHoursProblem problem);

// Both texts "%H:%M" of the hours; no base marker, not validating.
WorkHoursForm format_work_hours(WorkHours hours);

// The hours the texts name (each trimmed of white space), the start strictly before the end.
Result<WorkHours, WorkHoursProblem> parse_work_hours(const WorkHoursForm& form);

// Whether the user has changed a text since the form was made from its hours.
bool work_hours_form_edited(const WorkHoursForm& form);

// The form made from `hours`, keeping each text the user has edited; not validating, no
// base marker.
WorkHoursForm refresh_work_hours_form(const WorkHoursForm& form, WorkHours hours);

// The page's upkeep before drawing the form: builds it when absent; while nothing is edited
// it follows the plan's hours and records the confirmed marker (none without a link).
void keep_work_hours_form(std::optional<WorkHoursForm>& form, WorkHours plan_hours, std::optional<Marker> confirmed);

}  // namespace planner::workspace

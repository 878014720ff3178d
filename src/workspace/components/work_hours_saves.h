#pragma once
// The work-hours form's "Apply" against the owner: its base follows the confirmed plan
// while the stored hours are the ones the form was made from, even while the user edits;
// hours changed elsewhere show in the plan-changed banner, and the next "Apply" is made
// over them. A late answer settles an "Apply" left without one.

#include <optional>

#include "model/plan.h"
#include "workspace/app/unsettled_save.h"
#include "workspace/app/work_hours_form.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/plan_changed_banner.h"

namespace planner::workspace {

// Whether `plan` stores the hours an "Apply" sent.
bool plan_holds(const Plan& plan, const WorkHours& sent);

// The confirmed plan moved on: a form whose hours are stored as before bases its "Apply"
// on the new plan.
void follow_confirmed_work_hours(WorkspaceApp& app);

// The banner over the fields: shown while the form's base differs from the confirmed
// marker, with "Saved: {start}–{end}" of the hours the plan stores now.
PlanChangedBanner work_hours_banner(const WorkspaceApp& app);

// The hours an "Apply" of `typed` stores. When the banner has shown the confirmed plan
// since an earlier frame, the form is based on that plan from now on, and a text the user
// left alone takes the hours stored there: the hours the texts then name, none when they no
// longer make valid hours (the form shows why).
std::optional<WorkHours> work_hours_to_apply(WorkspaceApp& app, WorkHours typed);

// The fate of the form's unanswered "Apply", once `verdict` tells it. Stored: a form still
// holding the texts sent is done with (made again from the stored hours); one edited since
// counts its edits from the hours stored. Not stored: "Apply" may be pressed again.
std::optional<SaveFate> settle_work_hours_form(WorkspaceApp& app, const SaveVerdict& verdict);

}  // namespace planner::workspace

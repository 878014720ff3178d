#pragma once
// The bodies of the Settings page's sections, each starting with its foldable header. The
// page decides what their changes do; the sections that store at once submit themselves.

#include <optional>
#include <string_view>

#include "model/timer_settings.h"
#include "workspace/app/work_hours_form.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/plan_changed_banner.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/color.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

// "hours": the plan-changed banner, the Start and End fields, "Apply", and once applied the
// form's problem in the danger colour. Returns the parsed hours in the frame "Apply" was
// pressed with valid texts.
std::optional<WorkHours> show_work_hours_settings(Ui& ui, std::string_view title, WorkHoursForm& form,
                                                  const PlanChangedBanner& banner);

// "features": the description in `muted`, then a switch for each feature that is not a
// navigation item. A switch stores and submits at once, without an undo snapshot; switching
// the focus timer off stops a running timer after one last step.
void show_feature_settings(Ui& ui, std::string_view title, Color muted, WorkspaceEdits& edits, GuiContext& context);

// "language": System default, Русский, English; a choice is stored and submitted at once.
void show_language_setting(Ui& ui, std::string_view title, WorkspaceEdits& edits);

// "appearance": the theme, accent, font and size pickers, 12 points apart.
void show_appearance_settings(Ui& ui, std::string_view title, WorkspaceEdits& edits);

// "tasks": "Archive completed tasks"; sets `changed` when flipped.
void show_tasks_settings(Ui& ui, std::string_view title, bool& archive_immediately, bool& changed);

// "timer": the three phase lengths (1..180 minutes), the long-break interval (1..50) and
// auto-start; sets `changed` when one of them changed.
void show_focus_timer_settings(Ui& ui, std::string_view title, TimerSettings& timer, bool& changed);

}  // namespace planner::workspace

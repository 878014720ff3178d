#pragma once
// What the screenshot-mode environment variables choose: the start view, the inspected
// or edited task, and the colour theme.

#include <optional>
#include <string>

#include "model/interface_settings.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/view.h"
#include "profile/profile_directory.h"

namespace planner::workspace {

// A variable's value when it is set and valid UTF-8.
std::optional<std::string> unicode_variable(const Environment& env, const char* name);

// FERROWIN_VIEW: the view its exact, case-sensitive value names ("inbox", "planner", …);
// "project" the plan's first project and "tag" the first tag of the first tagged task, or
// Inbox when there is none; "tag:NAME" the view of the tag NAME; anything else (absent, "today", other words) Today.
View screenshot_view(const std::optional<std::string>& value, const Plan& plan);

// FERROWIN_INSPECT and FERROWIN_EDIT: a decimal unsigned 64-bit number with an optional
// leading "+", digits only, without overflow; anything else is no task.
std::optional<RecordId> screenshot_task_number(const std::optional<std::string>& value);

// FERROWIN_APPEARANCE: a theme name or alias as the plan's appearance setting reads them;
// anything else is no choice.
std::optional<Appearance> screenshot_appearance(const std::optional<std::string>& value);

}  // namespace planner::workspace

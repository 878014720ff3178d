#pragma once
// A notice in the status area disappears six seconds after it first appeared, unless it is
// held; a new text starts the six seconds again.

#include <optional>

#include "workspace/app/workspace_app.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {

inline constexpr auto kNoticeLifetime = std::chrono::seconds(6);

// Notes a new notice text at `now` and clears an expired one. Returns the wait until the
// shown notice expires, when one is counting down.
std::optional<Clock::duration> update_notice(WorkspaceApp& app, Clock::time_point now);

}  // namespace planner::workspace

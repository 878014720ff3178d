#pragma once
// The look a control takes from its state this frame: disabled, pressed, hovered or at rest.

#include "workspace/theme/style.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

const WidgetVisuals& state_visuals(const Visuals& visuals, const Response& response);

}  // namespace planner::workspace

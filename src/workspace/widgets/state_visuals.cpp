/*
 * Checks the states in order of precedence, so a disabled control ignores hover and press, and a
 * held one looks active even while hovered.
 */
#include "workspace/widgets/state_visuals.h"

namespace planner::workspace {

const WidgetVisuals& state_visuals(const Visuals& visuals, const Response& response) {
  if (!response.enabled) return visuals.noninteractive;
  if (response.held) return visuals.active;
  if (response.hovered) return visuals.hovered;
  return visuals.inactive;
}

}  // namespace planner::workspace

/*
 * Reads ImGui's display size at each call, so a current ImGui context is needed.
 */
#include "workspace/widgets/window_size.h"

#include <imgui.h>

namespace planner::workspace {

Vec2 window_size() {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return {size.x, size.y};
}

}  // namespace planner::workspace

/*
 * Turns the toolkit's mouse position into an optional, empty while the toolkit marks it invalid.
 */
#include "workspace/widgets/pointer_position.h"

#include <imgui.h>

namespace planner::workspace {

std::optional<Vec2> pointer_position() {
  const ImGuiIO& io = ImGui::GetIO();
  if (!ImGui::IsMousePosValid(&io.MousePos)) return std::nullopt;
  return Vec2{io.MousePos.x, io.MousePos.y};
}

}  // namespace planner::workspace

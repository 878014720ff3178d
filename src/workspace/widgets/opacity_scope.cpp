/*
 * Scales the style's alpha between construction and destruction, so nested scopes multiply: 0.5
 * within 0.5 gives 0.25.
 */
#include "workspace/widgets/opacity_scope.h"

#include <imgui.h>

namespace planner::workspace {

OpacityScope::OpacityScope(float opacity) {
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * opacity);
}

OpacityScope::~OpacityScope() { ImGui::PopStyleVar(); }

}  // namespace planner::workspace

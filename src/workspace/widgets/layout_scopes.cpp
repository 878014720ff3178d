/*
 * Ties the toolkit's spacing and indent to the life of an object: the constructor makes the change
 * and the destructor takes it back. Spacing scopes must end in reverse order, since a pop removes
 * whichever style variable was pushed last.
 */
#include "workspace/widgets/layout_scopes.h"

#include <imgui.h>

namespace planner::workspace {

SpacingScope::SpacingScope(Vec2 item_spacing) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {item_spacing.x, item_spacing.y});
}
SpacingScope::~SpacingScope() { ImGui::PopStyleVar(); }

IndentScope::IndentScope() { ImGui::Indent(); }
IndentScope::~IndentScope() { ImGui::Unindent(); }

Vec2 current_item_spacing() {
  const ImVec2 spacing = ImGui::GetStyle().ItemSpacing;
  return {spacing.x, spacing.y};
}

}  // namespace planner::workspace

/*
 * Pushes one salted identifier onto the current ImGui window's stack and pops it on destruction,
 * so scopes must end in reverse order.
 */
#include "workspace/widgets/id_scope.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace planner::workspace {

IdScope::IdScope(std::uint64_t salt) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Seeding with the enclosing identifier keeps equal salts in different scopes apart.
  window->IDStack.push_back(ImHashData(&salt, sizeof salt, window->IDStack.back()));
}

IdScope::IdScope(std::string_view salt) { ImGui::PushID(salt.data(), salt.data() + salt.size()); }

IdScope::~IdScope() { ImGui::PopID(); }

}  // namespace planner::workspace

#include "workspace/central_panel.h"

#include <imgui.h>

namespace planner::workspace {

void begin_central_panel(const char* id) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->WorkPos);
  ImGui::SetNextWindowSize(viewport->WorkSize);
  // Opaque, so the captured image holds the same colours the screen shows.
  ImGui::SetNextWindowBgAlpha(1.0f);
  // A panel fills its region edge to edge: no corners or stroke of a floating window.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin(id, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PopStyleVar(2);
}

void end_central_panel() { ImGui::End(); }

}  // namespace planner::workspace

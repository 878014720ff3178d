#include "workspace/desktop_app.h"

#include <imgui.h>

#include "model/language.h"

namespace planner::workspace {

void DesktopApp::update(GuiContext& /*context*/) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(viewport->Size);
  ImGui::Begin("central", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  ImGui::TextUnformatted(app_title());
  ImGui::End();
}

}  // namespace planner::workspace

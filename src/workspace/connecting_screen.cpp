/*
 * Separates choosing the texts from drawing them: connecting_screen builds a plain value that can
 * be compared without a window, and show_connecting_screen draws that value and reports the click.
 */
#include "workspace/connecting_screen.h"

#include <imgui.h>

#include "model/language.h"
#include "workspace/central_panel.h"

namespace planner::workspace {

ConnectingScreen connecting_screen(const std::optional<std::string>& load_text, bool waiting_to_retry) {
  ConnectingScreen screen;
  screen.heading = bilingual("Подключение к плану", "Connecting to workspace");
  // The heading and the reason are set together; the drawing code tests the first and dereferences
  // both.
  if (load_text) {
    screen.unavailable = bilingual("План недоступен.", "Workspace unavailable.");
    screen.reason = *load_text;
  }
  if (waiting_to_retry) screen.retry_label = bilingual("Повторить", "Retry");
  return screen;
}

bool show_connecting_screen(const ConnectingScreen& screen) {
  begin_central_panel("##connecting");
  ImGui::TextUnformatted(screen.heading.c_str());
  if (screen.unavailable) {
    ImGui::Spacing();
    ImGui::TextUnformatted(screen.unavailable->c_str());
    // Passed through "%s" so that a percent sign in the reason is printed, not read as a format.
    ImGui::TextWrapped("%s", screen.reason->c_str());
  }
  bool retry = false;
  if (screen.retry_label) {
    ImGui::Spacing();
    retry = ImGui::Button(screen.retry_label->c_str());
  }
  end_central_panel();
  return retry;
}

}  // namespace planner::workspace

#include "workspace/native/update_passes.h"

#include <imgui.h>

#include <variant>
#include <vector>

namespace planner::workspace {

namespace {

// The frame's events less the keys, which the first pass has handled.
InputEvents without_keys(const InputEvents& events) {
  std::vector<InputEvent> kept;
  for (const InputEvent& event : events.all())
    if (!std::holds_alternative<KeyEvent>(event)) kept.push_back(event);
  return InputEvents(std::move(kept));
}

}  // namespace

void run_update_passes(GuiContext& context, const std::function<void()>& update) {
  ImGui::NewFrame();
  update();
  if (!context.discard_requested()) return;
  ImGui::EndFrame();
  context.input() = without_keys(context.input());
  ImGui::GetIO().DeltaTime = kSecondPassTimeStep;
  ImGui::NewFrame();
  update();
}

}  // namespace planner::workspace

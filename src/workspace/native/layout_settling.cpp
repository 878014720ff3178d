#include "workspace/native/layout_settling.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <utility>

namespace planner::workspace {

namespace {

Vec2 vec(ImVec2 v) { return {v.x, v.y}; }

bool waits(const ImGuiWindow& window) {
  return window.HiddenFramesCanSkipItems > 0 || window.HiddenFramesCannotSkipItems > 0 || window.AutoFitFramesX > 0 ||
         window.AutoFitFramesY > 0 || window.ScrollTarget.x != FLT_MAX || window.ScrollTarget.y != FLT_MAX;
}

}  // namespace

bool keyboard_focus_moving() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return g.NavMoveSubmitted || g.NavMoveScoringItems || g.NavMoveForwardToNextFrame || g.NavNextActivateId != 0;
}

bool LayoutWatch::settled_after_frame() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  // A window's first item is chosen for keyboard navigation in the frame after it appears.
  bool pending = keyboard_focus_moving() || g.NavInitRequest;
  std::vector<Placement> now;
  for (const ImGuiWindow* window : g.Windows) {
    if (!window->Active) continue;
    pending = pending || waits(*window);
    // The content's extent as this frame laid it out: the toolkit sizes a window from it
    // only in the next frame.
    const ImVec2 content{window->DC.CursorMaxPos.x - window->DC.CursorStartPos.x,
                         window->DC.CursorMaxPos.y - window->DC.CursorStartPos.y};
    now.push_back(Placement{window->ID, vec(window->Pos), vec(window->Size), vec(content), vec(window->Scroll)});
  }
  const bool same = seen_ && now == last_;
  seen_ = true;
  last_ = std::move(now);
  return same && !pending;
}

}  // namespace planner::workspace

/*
 * Does the font and display work on either side of a toolkit frame.
 */
#include "workspace/native/frame_cycle.h"

#include <imgui.h>

namespace planner::workspace {

bool prepare_frame_io(GuiContext& context, float framebuffer_width, float framebuffer_height) {
  const float zoom = context.zoom_factor();
  const bool rebaked = context.font_baker().rebuild_if_needed(zoom);
  ImGuiIO& io = ImGui::GetIO();
  // A framebuffer 1920 pixels wide at zoom 1.5 gives a display 1280 points wide.
  io.DisplaySize = ImVec2(framebuffer_width / zoom, framebuffer_height / zoom);
  io.DisplayFramebufferScale = ImVec2(zoom, zoom);
  return rebaked;
}

void note_frame_drawn(GuiContext& context) {
  // The draw data exists only once Render has run, so this cannot be called earlier.
  if (context.font_baker().note_drawn(*ImGui::GetDrawData())) context.request_repaint();
}

}  // namespace planner::workspace

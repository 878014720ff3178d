/*
 * Hands a paint callback the region's own painter when an override is set, otherwise one over
 * ImGui's foreground draw list.
 */
#include "workspace/widgets/layers/foreground_layer.h"

#include <imgui.h>

#include "workspace/native/painter_imgui.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

void paint_on_foreground(Ui& ui, const std::function<void(Painter&)>& paint) {
  if (ui.state().painter_override != nullptr) {
    paint(ui.painter());
    return;
  }
  // Both objects end with this call, so `paint` must not keep the painter.
  ImGuiPainter backend(ImGui::GetForegroundDrawList());
  Painter foreground(backend);
  paint(foreground);
}

}  // namespace planner::workspace

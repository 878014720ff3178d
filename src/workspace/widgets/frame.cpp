#include "workspace/widgets/frame.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/widgets/shadow.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

Vec2 ours(ImVec2 v) { return {v.x, v.y}; }

}  // namespace

Rect framed(Ui& ui, const FrameStyle& frame, const std::function<void(Ui&)>& body) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  // The body draws on the upper channel, the frame afterwards on the lower one.
  ImDrawListSplitter splitter;
  splitter.Split(list, 2);
  splitter.SetCurrentChannel(list, 1);

  const Vec2 start = ui.cursor();
  ImGui::BeginGroup();
  ImGui::SetCursorScreenPos({start.x + frame.inner.left, start.y + frame.inner.top});
  ImGui::BeginGroup();
  {
    // The body's room ends at the right margin: content that fills the room must not push
    // a window that fits its content wider every frame.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float content_right = window->ContentRegionRect.Max.x;
    const float work_right = window->WorkRect.Max.x;
    window->ContentRegionRect.Max.x -= frame.inner.right;
    window->WorkRect.Max.x -= frame.inner.right;
    body(ui);
    window->ContentRegionRect.Max.x = content_right;
    window->WorkRect.Max.x = work_right;
  }
  ImGui::EndGroup();
  const Vec2 content_max = ours(ImGui::GetItemRectMax());
  // Reach the bottom-right margin without item spacing after it.
  ImGui::SetCursorScreenPos({content_max.x, content_max.y});
  ImGui::Dummy({frame.inner.right, frame.inner.bottom});
  ImGui::EndGroup();
  const Rect rect{start, {content_max.x + frame.inner.right, content_max.y + frame.inner.bottom}};

  splitter.SetCurrentChannel(list, 0);
  Painter& painter = ui.painter();
  if (frame.shadow.color.a > 0) {
    // A shadow reaches past the region's clip.
    list->PushClipRectFullScreen();
    paint_shadow(painter, rect, frame.radius, frame.shadow);
    list->PopClipRect();
  }
  painter.filled_rect(rect, frame.radius, frame.fill);
  if (frame.stroke.visible()) painter.rect(rect.shrink(frame.stroke.width / 2), frame.radius, frame.stroke);
  splitter.Merge(list);
  return rect;
}

}  // namespace planner::workspace

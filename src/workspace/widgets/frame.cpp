#include "workspace/widgets/frame.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/widgets/layers/shadow.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

FrameStyle section_card_frame(const Palette& palette) {
  FrameStyle card;
  card.fill = palette.surface;
  card.stroke = Stroke{1, palette.border};
  card.radius = 10;
  card.inner = Margin::same(14);
  return card;
}

namespace {

Vec2 ours(ImVec2 v) { return {v.x, v.y}; }

}  // namespace

Rect framed(Ui& ui, const FrameStyle& frame, const std::function<void(Ui&)>& body) {
  return framed(ui, frame.inner, body, [&](const Rect&) { return frame; });
}

Rect framed(Ui& ui, const Margin& inner, const std::function<void(Ui&)>& body,
            const std::function<FrameStyle(const Rect&)>& style_for) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  // The body draws on the upper channel, the frame afterwards on the lower one.
  ImDrawListSplitter splitter;
  splitter.Split(list, 2);
  splitter.SetCurrentChannel(list, 1);

  const Vec2 start = ui.cursor();
  ImGui::BeginGroup();
  ImGui::SetCursorScreenPos({start.x + inner.left, start.y + inner.top});
  ImGui::BeginGroup();
  {
    // The body's room ends at the right margin: content that fills the room must not push
    // a window that fits its content wider every frame.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float content_right = window->ContentRegionRect.Max.x;
    const float work_right = window->WorkRect.Max.x;
    window->ContentRegionRect.Max.x -= inner.right;
    window->WorkRect.Max.x -= inner.right;
    body(ui);
    window->ContentRegionRect.Max.x = content_right;
    window->WorkRect.Max.x = work_right;
  }
  ImGui::EndGroup();
  const Vec2 content_max = ours(ImGui::GetItemRectMax());
  // Reach the bottom-right margin without item spacing after it.
  ImGui::SetCursorScreenPos({content_max.x, content_max.y});
  ImGui::Dummy({inner.right, inner.bottom});
  ImGui::EndGroup();
  const Rect rect{start, {content_max.x + inner.right, content_max.y + inner.bottom}};
  const FrameStyle frame = style_for(rect);

  splitter.SetCurrentChannel(list, 0);
  Painter& painter = ui.painter();
  if (frame.shadow.color.a > 0) {
    // A shadow reaches past the region's clip.
    painter.push_free_clip(ui.screen());
    paint_shadow(painter, rect, frame.radius, frame.shadow);
    painter.pop_clip();
  }
  painter.filled_rect(rect, frame.radius, frame.fill);
  if (frame.stroke.visible()) painter.rect(rect.shrink(frame.stroke.width / 2), frame.radius, frame.stroke);
  splitter.Merge(list);
  return rect;
}

}  // namespace planner::workspace

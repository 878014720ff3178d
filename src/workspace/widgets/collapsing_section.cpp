#include "workspace/widgets/collapsing_section.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>

#include "workspace/widgets/section_motion.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// Lays the body out whole at the cursor; given a room, it shows only down to the room less
// the gap after it, and what follows starts the room below the body's top (the body and its
// gap whole, or nothing at all, at the ends of the motion). Returns the body's whole height.
float body_in_room(Ui& ui, std::optional<float> room, float gap, const std::function<void(Ui&)>& body) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float reach_before = window->DC.CursorMaxPos.y;
  const Vec2 top = ui.cursor();
  const float shown_bottom = room ? top.y + *room - gap : 0;
  ImGui::BeginGroup();
  if (room) {
    // The toolkit's clip also keeps the hidden part from taking the pointer.
    const Rect clip{{window->ClipRect.Min.x, top.y}, {window->ClipRect.Max.x, std::max(shown_bottom, top.y)}};
    ImGui::PushClipRect({clip.min.x, clip.min.y}, {clip.max.x, clip.max.y}, true);
    ui.painter().push_clip(clip);
  }
  {
    Ui inner(ui.state());
    body(inner);
  }
  const float whole = window->DC.CursorMaxPos.y - top.y;
  if (room) {
    ui.painter().pop_clip();
    ImGui::PopClipRect();
  }
  ImGui::EndGroup();
  if (room) {
    window->DC.CursorMaxPos.y = std::max(reach_before, shown_bottom);
    window->DC.CursorPos.y = top.y + *room;
  }
  return whole;
}

}  // namespace

bool collapsing_section(Ui& ui, std::string_view title, const std::function<void(Ui&)>& body) {
  const std::string label(title);
  const bool open =
      ImGui::TreeNodeEx(label.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth | ImGuiTreeNodeFlags_NoTreePushOnOpen);
  Response header;
  header.id = GImGui->LastItemData.ID;
  const ImRect& laid_out = GImGui->LastItemData.Rect;
  header.rect = Rect{{laid_out.Min.x, laid_out.Min.y}, {laid_out.Max.x, laid_out.Max.y}};
  ui.report(header, AccessRole::Header, label, open);

  UiState& state = ui.state();
  SectionMotion& motion = state.section_motion(header.id);
  const double now = ImGui::GetTime();
  follow_section(motion, open, now);
  const bool moving = section_moving(motion, now);
  if (!open && !moving) return false;

  // The body's widgets are named under the header, as under the toolkit's own open node.
  ImGui::TreePushOverrideID(header.id);
  // Cut while moving, and laid out unseen until its whole height is known.
  const float gap = ImGui::GetStyle().ItemSpacing.y;
  const std::optional<float> room =
      moving || !motion.full_height ? std::optional<float>(section_room(motion, now, gap)) : std::nullopt;
  const float whole = body_in_room(ui, room, gap, body);
  ImGui::TreePop();
  if (!room || !motion.full_height) motion.full_height = whole;
  if (room) state.request_frame();
  return open;
}

}  // namespace planner::workspace

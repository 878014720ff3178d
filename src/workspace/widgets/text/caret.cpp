#include "workspace/widgets/text/caret.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// How many vertices the list gives a line one pixel wide, with its own flags.
int thin_line_vertices(const ImDrawList& list) {
  ImDrawList probe(list._Data);
  probe._ResetForNewFrame();
  probe.Flags = list.Flags;
  probe._FringeScale = list._FringeScale;
  probe.AddLine({0, 0}, {0, 10}, IM_COL32_WHITE, 1.0f);
  return probe.VtxBuffer.Size;
}

// The toolkit draws a field's caret last of all its field shows: the list's last vertices,
// in the text colour (the edges of a smoothed line in that colour, transparent). They are
// made transparent; anything else there is left as it is.
void hide_toolkit_caret(ImDrawList& list, ImU32 colour) {
  const int count = thin_line_vertices(list);
  if (count <= 0 || count > list.VtxBuffer.Size) return;
  ImDrawVert* const first = list.VtxBuffer.Data + (list.VtxBuffer.Size - count);
  const ImU32 opaque = colour | IM_COL32_A_MASK;
  for (ImDrawVert* v = first; v != first + count; ++v)
    if ((v->col | IM_COL32_A_MASK) != opaque) return;
  for (ImDrawVert* v = first; v != first + count; ++v) v->col &= ~IM_COL32_A_MASK;
}

}  // namespace

bool caret_shown(float time) {
  return !ImGui::GetIO().ConfigInputTextCursorBlink || time <= 0 || std::fmod(time, 1.20f) <= 0.80f;
}

void paint_caret(Painter& painter, Vec2 top, float height, const Stroke& stroke) {
  const float x = std::floor(top.x);
  const float y = std::floor(top.y);
  painter.filled_rect({{x, y + 1}, {x + stroke.width, y + height - 1}}, 0, stroke.color);
}

bool with_styled_caret(Ui& ui, const std::function<bool()>& field) {
  ImGuiContext& g = *GImGui;
  // The toolkit tells the system's input method where its caret is whenever it draws one:
  // that place, set afresh here, says whether and where it drew one.
  const ImVec2 input_method = g.PlatformImePos;
  g.PlatformImePos = {-FLT_MAX, -FLT_MAX};
  const bool result = field();
  if (g.PlatformImePos.x == -FLT_MAX) {
    g.PlatformImePos = input_method;
    return result;
  }
  // The toolkit's caret: one pixel right of that place, from its top to a row below it.
  const Vec2 top{g.PlatformImePos.x + 1, g.PlatformImePos.y};
  const float height = g.FontSize;
  const ImRect caret(top.x, top.y + 0.5f, top.x + 1, top.y + height - 1.5f);
  const ImRect frame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  if (!caret_shown(g.InputTextState.CursorAnim) || !caret.Overlaps(frame)) return result;
  hide_toolkit_caret(*ImGui::GetWindowDrawList(), ImGui::GetColorU32(ImGuiCol_Text));
  paint_caret(ui.painter(), top, height, ui.style().visuals.text_cursor);
  return result;
}

}  // namespace planner::workspace

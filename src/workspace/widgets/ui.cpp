#include "workspace/widgets/ui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "workspace/widgets/keyboard_focus.h"

namespace planner::workspace {

namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }
Vec2 ours(ImVec2 v) { return {v.x, v.y}; }

}  // namespace

Ui::Ui(UiState& state)
    : state_(&state),
      backend_(ImGui::GetWindowDrawList()),
      painter_(state.painter_override != nullptr ? *state.painter_override : backend_) {}

bool Ui::enabled() const { return (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) == 0; }

WidgetId Ui::id() const { return ImGui::GetCurrentWindow()->IDStack.back(); }

WidgetId Ui::next_id() { return state_->next_id(id()); }

WidgetId Ui::derived_id(WidgetId base, std::string_view salt) {
  const WidgetId id = ImHashStr(salt.data(), salt.size(), base);
  return id == 0 ? 1 : id;
}

Response Ui::allocate(Vec2 size, Sense sense) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const Rect rect = Rect::from_min_size(ours(window->DC.CursorPos), size);
  ImGui::ItemSize(ImRect(im(rect.min), im(rect.max)));
  return interact(rect, next_id(), sense);
}

Response Ui::interact(const Rect& rect, WidgetId id, Sense sense) {
  ImGuiContext& g = *GImGui;
  Response r;
  r.rect = rect;
  r.id = id;
  r.enabled = enabled();
  const ImRect bb(im(rect.min), im(rect.max));
  const bool clickable = sense != Sense::Hover;
  const bool focusable = sense == Sense::Click && r.enabled;
  const ImGuiItemFlags flags = focusable ? ImGuiItemFlags_None : ImGuiItemFlags_NoNav;
  r.pointer_over = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                   ImGui::IsMouseHoveringRect(bb.Min, bb.Max);
  // Identifiers made without the toolkit's GetID must be kept alive by hand, or a widget
  // held down for more than one frame loses its active state (and its click).
  ImGui::KeepAliveID(id);
  FocusOrder& order = state_->focus_order;
  // Before the clipping test: a widget scrolled out of sight is still in the Tab order.
  if (focusable) order.add(id, FocusKind::Widget);
  if (focusable && order.moving_to == id) {
    order.anchor = id;
    order.shown = true;
    ImGui::SetFocusID(id, ImGui::GetCurrentWindow());
    ImGui::ScrollToRect(ImGui::GetCurrentWindow(), bb,
                        ImGuiScrollFlags_KeepVisibleEdgeX | ImGuiScrollFlags_KeepVisibleEdgeY);
  }
  // Space or Enter on the focused widget: one click, even where it is clipped away.
  const bool activated = focusable && order.activated == id;
  if (activated) order.activated = 0;
  if (!ImGui::ItemAdd(bb, id, nullptr, flags)) {
    r.clicked = activated;
    return r;
  }
  if (clickable) {
    bool hovered = false;
    bool held = false;
    r.clicked = ImGui::ButtonBehavior(bb, id, &hovered, &held, ImGuiButtonFlags_MouseButtonLeft) || activated;
    r.hovered = hovered;
    r.held = held;
    // A press gives the widget the focus, not shown.
    if (held && g.NavId == id && !activated) {
      order.anchor = id;
      order.shown = false;
    }
    r.double_clicked = hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
    r.secondary_clicked = hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
    r.focused = focusable && shows_keyboard_focus(*state_, id);
  } else {
    r.hovered = ImGui::ItemHoverable(bb, id);
  }
  return r;
}

void Ui::report(const Response& response, AccessRole role, std::string_view label, bool selected) {
  state_->accessibility.add(AccessEntry{response.id, role, access_label(label), {}, selected, response.rect});
}

TextMetrics Ui::metrics(FontChoice font) const {
  ImFont* handle = state_->fonts ? state_->fonts(font) : nullptr;
  if (handle == nullptr) handle = ImGui::GetFont();
  const float size = font.size;
  return TextMetrics{[handle, size](std::string_view text) {
                       return handle->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
                     },
                     size, handle};
}

TextRun Ui::layout(std::string_view text, FontChoice font, float max_width, TextBreak cut) const {
  return layout_one_row(text, font, max_width, cut, metrics(font));
}

Vec2 Ui::cursor() const { return ours(ImGui::GetCurrentWindow()->DC.CursorPos); }

float Ui::available_width() const { return ImGui::GetContentRegionAvail().x; }

float Ui::available_height() const { return ImGui::GetContentRegionAvail().y; }

void Ui::set_min_width(float width) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Rows of the region start there (the start of a group, an indent or a frame's margin), not
  // at the window's edge.
  const float rows_start = window->Pos.x + window->DC.Indent.x + window->DC.ColumnsOffset.x;
  window->DC.CursorMaxPos.x = ImMax(window->DC.CursorMaxPos.x, rows_start + width);
}

Rect Ui::screen() const {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return {{0, 0}, {size.x, size.y}};
}

Vec2 Ui::pointer() const { return ours(ImGui::GetIO().MousePos); }

bool Ui::primary_pressed() const { return ImGui::IsMouseClicked(ImGuiMouseButton_Left); }

std::optional<Vec2> Ui::primary_click() const {
  if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left)) return std::nullopt;
  const ImGuiIO& io = ImGui::GetIO();
  const float limit = io.MouseDragThreshold * io.MouseDragThreshold;
  // The toolkit measures the drag while the button is down; the release may have moved too.
  const ImVec2 moved{io.MousePos.x - io.MouseClickedPos[0].x, io.MousePos.y - io.MouseClickedPos[0].y};
  if (io.MouseDragMaxDistanceSqr[0] > limit || moved.x * moved.x + moved.y * moved.y > limit) return std::nullopt;
  return ours(io.MouseClickedPos[0]);
}

bool Ui::clicked_outside(std::initializer_list<Rect> rects) const {
  const std::optional<Vec2> down = primary_click();
  if (!down) return false;
  const Vec2 up = pointer();
  return std::none_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains(*down) || r.contains(up); });
}

bool Ui::escape_pressed() const { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false); }

}  // namespace planner::workspace

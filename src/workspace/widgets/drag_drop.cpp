#include "workspace/widgets/drag_drop.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// The toolkit keeps a payload's kind as a C string of at most 32 bytes.
using KindName = std::array<char, 33>;

KindName kind_name(std::string_view kind) {
  KindName name{};
  const std::size_t length = std::min(kind.size(), name.size() - 1);
  std::copy_n(kind.data(), length, name.data());
  return name;
}

bool is_drag_from(const ImGuiContext& g, WidgetId id) {
  return g.DragDropActive && id != 0 && g.DragDropPayload.SourceId == id;
}

}  // namespace

namespace drag_detail {

const void* payload_of_kind(std::string_view kind, std::size_t size) {
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  if (payload == nullptr || payload->Data == nullptr) return nullptr;
  if (!payload->IsDataType(kind_name(kind).data()) || static_cast<std::size_t>(payload->DataSize) != size)
    return nullptr;
  return payload->Data;
}

bool source(Ui& /*ui*/, Response& widget, std::string_view kind, const void* data, std::size_t size) {
  ImGuiContext& g = *GImGui;
  if (widget.hovered && !g.DragDropActive) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  if (widget.id != 0 && widget.enabled) {
    // The toolkit starts a drag from its last item: make that the widget, whatever was
    // laid out since.
    const ImRect rect(widget.rect.min.x, widget.rect.min.y, widget.rect.max.x, widget.rect.max.y);
    const ImGuiItemStatusFlags status = widget.pointer_over ? ImGuiItemStatusFlags_HoveredRect : 0;
    ImGui::SetLastItemData(widget.id, g.CurrentItemFlags, status, rect);
    if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceNoPreviewTooltip)) {
      ImGui::SetDragDropPayload(kind_name(kind).data(), data, size, ImGuiCond_Always);
      ImGui::EndDragDropSource();
    }
  }
  const bool dragging = is_drag_from(g, widget.id);
  if (dragging) {
    widget.clicked = false;
    widget.double_clicked = false;
    show_dragging_cursor();
  }
  return dragging;
}

bool released() { return ImGui::IsMouseReleased(ImGuiMouseButton_Left); }

}  // namespace drag_detail

void DragAndDrop::cancel() {
  ImGuiContext& g = *GImGui;
  if (!g.DragDropActive) return;
  const ImGuiID source = g.DragDropPayload.SourceId;
  ImGui::ClearDragDrop();
  // With its source still pressed the toolkit would start the drag again next frame.
  if (source != 0 && g.ActiveId == source) ImGui::ClearActiveID();
}

// No grab cursors in the toolkit: the move cursor stands for "grabbing".
void show_dragging_cursor() { ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll); }

bool DragAndDrop::active() { return ImGui::GetDragDropPayload() != nullptr; }

}  // namespace planner::workspace

/*
 * Lays out a row that wraps by the widths its items had in the frame before. Each `item` call
 * looks up its stored width, joins the current line if that fits, draws the body and stores the
 * new width.
 */
#include "workspace/widgets/measured_row.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

MeasuredWrappingRow::MeasuredWrappingRow(Ui& ui, std::string_view id) : ui_(ui), id_(Ui::derived_id(ui.id(), id)) {}

void MeasuredWrappingRow::item(const std::function<void(Ui&)>& body) {
  ImGuiStorage* memory = ImGui::GetStateStorage();
  // Keyed by the item's position in the row, so an inserted item makes those after it use a
  // neighbour's width for one frame.
  const ImGuiID key = ImHashData(&count_, sizeof count_, id_);
  if (count_ > 0) {
    const float spacing = ui_.style().spacing.item_spacing.x;
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float last_end = window->DC.CursorPosPrevLine.x;
    const float right = window->WorkRect.Max.x;
    // An unknown width reads as 0, so a new item may overflow for one frame. With the last item
    // ending at 200, a gap of 8 and a width of 100, a right edge of 300 forces a new line.
    if (last_end + spacing + memory->GetFloat(key, 0) <= right) same_line(ui_);
  }
  // The group turns the whole body into one item, so the size read afterwards spans all its
  // widgets.
  ImGui::BeginGroup();
  body(ui_);
  ImGui::EndGroup();
  memory->SetFloat(key, ImGui::GetItemRectSize().x);
  ++count_;
}

}  // namespace planner::workspace

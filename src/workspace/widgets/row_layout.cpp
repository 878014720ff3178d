#include "workspace/widgets/row_layout.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <utility>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

void same_line(Ui& /*ui*/, float gap) { ImGui::SameLine(0, gap); }

void add_space(Ui& ui, float height) {
  const Vec2 at = ui.cursor();
  ImGui::Dummy({0, height});
  ImGui::SetCursorScreenPos({at.x, at.y + height});
}

void set_cursor(Ui& /*ui*/, Vec2 position) { ImGui::SetCursorScreenPos({position.x, position.y}); }

Rect fixed_width_column(Ui& ui, float width, float min_height, const std::function<void(Ui&)>& body) {
  const Vec2 start = ui.cursor();
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImGui::BeginGroup();
  const float content_right = window->ContentRegionRect.Max.x;
  const float work_right = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = start.x + width;
  window->WorkRect.Max.x = start.x + width;
  body(ui);
  window->ContentRegionRect.Max.x = content_right;
  window->WorkRect.Max.x = work_right;
  // The group's own extent so far (a group starts its extent afresh).
  const float bottom = std::max(window->DC.CursorMaxPos.y, start.y + min_height);
  ImGui::SetCursorScreenPos({start.x, start.y});
  ImGui::Dummy({width, bottom - start.y});
  ImGui::EndGroup();
  return {start, {start.x + width, bottom}};
}

void WrappingRow::next(float width) {
  if (std::exchange(first_, false)) return;
  ImGui::SameLine();
  if (ui_.available_width() < width) ImGui::NewLine();
}

std::vector<float> right_to_left_lefts(float right, std::span<const float> widths, float gap) {
  std::vector<float> lefts;
  lefts.reserve(widths.size());
  float edge = right;
  for (const float width : widths) {
    lefts.push_back(edge - width);
    edge -= width + gap;
  }
  return lefts;
}

RightToLeftGroup::RightToLeftGroup(Ui& ui, std::span<const float> widths, float gap)
    : ui_(ui), lefts_(right_to_left_lefts(ui.cursor().x + ui.available_width(), widths, gap)), top_(ui.cursor().y) {}

void RightToLeftGroup::next() {
  if (at_ > 0) ImGui::SameLine();
  if (at_ < lefts_.size()) ImGui::SetCursorScreenPos({lefts_[at_], top_});
  ++at_;
}

}  // namespace planner::workspace

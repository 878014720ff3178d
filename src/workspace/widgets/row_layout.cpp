/*
 * Places widgets by steering the toolkit's layout cursor and, for a given width, by moving the
 * window's right limits while the body runs. Columns and stacks run their bodies inside groups, so
 * the surrounding layout sees each as one item. The row helpers only count their calls, so they
 * need one call before each item, in order.
 */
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
  // The toolkit adds its item spacing below the dummy; setting the cursor to exactly the height
  // drops it again.
  ImGui::SetCursorScreenPos({at.x, at.y + height});
}

void set_cursor(Ui& /*ui*/, Vec2 position) { ImGui::SetCursorScreenPos({position.x, position.y}); }

Rect fixed_width_column(Ui& ui, float width, float min_height, const std::function<void(Ui&)>& body) {
  const Vec2 start = ui.cursor();
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImGui::BeginGroup();
  const float content_right = window->ContentRegionRect.Max.x;
  const float work_right = window->WorkRect.Max.x;
  // Both limits move, since widgets may ask either for the room left; both are put back after the
  // body so that later rows see the region's own width.
  window->ContentRegionRect.Max.x = start.x + width;
  window->WorkRect.Max.x = start.x + width;
  body(ui);
  window->ContentRegionRect.Max.x = content_right;
  window->WorkRect.Max.x = work_right;
  // The group's own extent so far (a group starts its extent afresh).
  const float bottom = std::max(window->DC.CursorMaxPos.y, start.y + min_height);
  ImGui::SetCursorScreenPos({start.x, start.y});
  // Covers the whole column, so the group has its width and minimum height even when the body drew
  // less: 30 high with a minimum of 50 gives 50.
  ImGui::Dummy({width, bottom - start.y});
  ImGui::EndGroup();
  return {start, {start.x + width, bottom}};
}

Rect stacked(Ui& ui, const std::function<void(Ui&)>& body) {
  ImGui::BeginGroup();
  body(ui);
  ImGui::EndGroup();
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  return {{min.x, min.y}, {max.x, max.y}};
}

void fill_available_width(Ui& ui) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, ui.cursor().x + ui.available_width());
}

void with_width(Ui& ui, float width, const std::function<void(Ui&)>& body) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float left = ui.cursor().x;
  const float content_right = window->ContentRegionRect.Max.x;
  const float work_right = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = left + width;
  window->WorkRect.Max.x = left + width;
  ImGui::BeginGroup();
  // Has to follow BeginGroup, which starts the extent afresh; set earlier, it would not widen the
  // group.
  window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, left + width);
  body(ui);
  ImGui::EndGroup();
  window->ContentRegionRect.Max.x = content_right;
  window->WorkRect.Max.x = work_right;
}

void with_id_scope(Ui& ui, std::string_view salt, std::uint64_t index, const std::function<void(Ui&)>& body) {
  ImGui::PushID(salt.data(), salt.data() + salt.size());
  ImGui::PushID(static_cast<int>(index));
  body(ui);
  ImGui::PopID();
  ImGui::PopID();
}

void WrappingRow::next(float width) {
  if (std::exchange(first_, false)) return;
  ImGui::SameLine();
  // The room is measured beside the last item, hence SameLine first. With 50 left, an item of 50
  // stays and one of 60 wraps.
  if (ui_.available_width() < width) ImGui::NewLine();
}

std::vector<float> right_to_left_lefts(float right, std::span<const float> widths, float gap) {
  std::vector<float> lefts;
  lefts.reserve(widths.size());
  float edge = right;
  for (const float width : widths) {
    // With right 200, widths 40 and 30 and gap 6, the lefts are 160 and 124.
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

void RightToLeftGroup::next_centred(float height, float row_height) {
  next();
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The toolkit counts the row's height from where its next item starts: an item set lower
  // would make the row that much taller. Count it from the row's bottom so far instead.
  const float row_bottom = window->DC.CursorPosPrevLine.y + window->DC.CurrLineSize.y;
  // An item of 30 in a row of 60 starts 15 down; one taller than the row starts at the group's
  // top.
  const float top = top_ + std::max((row_height - height) / 2, 0.0f);
  window->DC.CursorPos.y = top;
  // In a row already 60 high, that item leaves 60 − 15 = 45 from its own top, so the row still
  // ends at 60.
  window->DC.CurrLineSize.y = std::max(row_bottom - top, 0.0f);
}

}  // namespace planner::workspace

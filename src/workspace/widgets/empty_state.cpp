/*
 * Lays out a disc with an icon, a title and an optional subtitle below one another as a single
 * group. `empty_state_block` adds a gap that depends on the free height and picks the palette's
 * colours, then leaves the rest to `empty_state_content`, which also works alone with the caller's
 * colours.
 */
#include "workspace/widgets/empty_state.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kCell = 56;
constexpr float kIconSize = 26;
constexpr float kTitleGap = 10;
constexpr float kTitleSize = 16;
constexpr float kSubtitleGap = 2;
constexpr float kSubtitleSize = 13;

}  // namespace

// A height of 400 gives 72; 100 would give 18 and is raised to 24; 1000 would give 180 and is cut
// to 120.
float empty_state_top_space(float available_height) {
  const float space = std::clamp(0.18f * available_height, 24.0f, 120.0f);
  return std::round(space * 32) / 32;
}

void empty_state_content(Ui& ui, const EmptyStateColors& colors, Icon icon, std::string_view title,
                         std::string_view subtitle) {
  // The gaps are the block's own: no item spacing between its parts.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  ImGui::BeginGroup();
  // Taken before the cursor moves to the cell, so that the labels are centred on the whole block.
  const float left = ui.cursor().x;
  // A width of 200 insets the cell by (200 - 56) / 2 = 72; below 56 the inset is 0 instead of
  // negative.
  const float width = std::max(ui.available_width(), kCell);
  ImGui::SetCursorScreenPos({left + (width - kCell) / 2, ui.cursor().y});
  const Response cell = ui.allocate({kCell, kCell}, Sense::Hover);
  Painter& painter = ui.painter();
  painter.disc(cell.rect.center(), kCell / 2, colors.circle);
  paint_icon(painter, icon, cell.rect.center(), kIconSize, colors.icon);
  ImGui::Dummy({0, kTitleGap});
  (void)centred_wrapped_label(ui, title, proportional_font(kTitleSize), colors.title, left, width);
  if (!subtitle.empty()) {
    ImGui::Dummy({0, kSubtitleGap});
    (void)centred_wrapped_label(ui, subtitle, proportional_font(kSubtitleSize), colors.icon, left, width);
  }
  ImGui::EndGroup();
  // Popped only after the group has ended, so that no item spacing follows the group either.
  ImGui::PopStyleVar();
}

void empty_state_block(Ui& ui, Icon icon, std::string_view title, std::string_view subtitle) {
  const Palette palette = read_palette();
  ImGui::Dummy({0, empty_state_top_space(ImGui::GetContentRegionAvail().y)});
  empty_state_content(ui, EmptyStateColors{palette.fill_subtle, palette.text_faint, palette.text_secondary}, icon,
                      title, subtitle);
}

}  // namespace planner::workspace

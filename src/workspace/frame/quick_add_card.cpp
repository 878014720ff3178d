/*
 * Places the quick-add row in a framed card that fills a narrow strip and is centred in a wide
 * one. show_quick_add_card works out the place, puts an empty cell before the card to push it
 * right, and draws show_quick_add in a cell of fixed size inside the frame.
 */
#include "workspace/frame/quick_add_card.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "workspace/components/workspace_edits.h"
#include "workspace/frame/regions.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/fixed_cell.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/row_layout.h"

namespace planner::workspace {

namespace {

constexpr Margin kCardMargin{8, 8, 4, 4};
constexpr float kCardRadius = 10;

float round_to_32nds(float value) { return std::round(value * 32.0f) / 32.0f; }

}  // namespace

QuickAddCardPlace quick_add_card_place(float available, float item_spacing) {
  const float width = available < kQuickAddCardMaxWidth ? available : kQuickAddCardMaxWidth;
  // The item spacing that follows the leading cell is taken off here. With 1000 available and a
  // spacing of 8, (1000 - 760) / 2 - 8 gives 112; with 765 the result would be negative and
  // becomes 0.
  return {round_to_32nds(std::max((available - width) * 0.5f - item_spacing, 0.0f)), width};
}

float quick_add_row_width(float card_width) { return std::max(card_width - kQuickAddRowInset, 1.0f); }

Rect show_quick_add_card(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive) {
  const Palette palette = read_palette();
  const QuickAddCardPlace place = quick_add_card_place(ui.available_width(), ui.style().spacing.item_spacing.x);
  const float height = ImGui::GetContentRegionAvail().y;
  // An empty cell of no width would still add the item spacing and shift the card.
  if (place.leading > 0) {
    fixed_cell(ui, "quick-add-lead", {place.leading, 1}, [](Ui&) {});
    same_line(ui);
  }
  const FrameStyle card{palette.surface, Stroke{1, palette.border}, kCardRadius, kCardMargin, Shadow{}};
  return framed(ui, card, [&](Ui& inside) {
    const Vec2 row{quick_add_row_width(place.width), std::max(height - kCardMargin.sum().y, 1.0f)};
    fixed_cell(inside, "quick-add-row", row, [&](Ui& cell) { show_quick_add(edits, context, cell, interactive); });
  });
}

}  // namespace planner::workspace

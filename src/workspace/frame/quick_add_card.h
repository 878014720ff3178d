#pragma once
// The quick-add strip's content: the quick-add row in a card, centred and at most 760 points wide.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

inline constexpr float kQuickAddCardMaxWidth = 760;
// The row stays this much narrower than the card: its margins and its stroke on both sides.
inline constexpr float kQuickAddRowInset = 18;

struct QuickAddCardPlace {
  // The space before the card (it stands after the item spacing), rounded to 1/32 point.
  float leading = 0;
  float width = 0;

  bool operator==(const QuickAddCardPlace&) const = default;
};

// The card in a strip of `available` width: 760 wide and centred when the strip is wider,
// else the whole strip with no leading space.
QuickAddCardPlace quick_add_card_place(float available, float item_spacing);

// The width of the quick-add row in a card `card_width` wide, at least one point.
float quick_add_row_width(float card_width);

// The card (1-point `border` stroke, `surface` fill, radius 10, margins 8, 8, 4, 4) as high
// as the region, around show_quick_add. Returns the card's rectangle.
Rect show_quick_add_card(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive);

}  // namespace planner::workspace

/*
 * Draws a button with a text and a chevron, and shows its list through the popup slot in the
 * shared UI state. The button's id yields the popup's id, and comparing that with the slot tells
 * whether this list is open. Choosing a row empties the slot again.
 */
#include "workspace/widgets/drop_down.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/selectable.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kChevronSize = 12;

// The first match wins: a press shows over hovering, and both show over the open look, so the
// button of an open list looks hovered while the pointer is on it.
const WidgetVisuals& button_visuals(const Visuals& visuals, const Response& r, bool open) {
  if (!r.enabled) return visuals.noninteractive;
  if (r.held) return visuals.active;
  if (r.hovered) return visuals.hovered;
  if (open) return visuals.open;
  return visuals.inactive;
}

}  // namespace

Response drop_down(Ui& ui, std::string_view id, std::string_view closed_text, float width,
                   const std::function<void(Ui&)>& list) {
  const Style& style = ui.style();
  const Vec2 padding = style.spacing.button_padding;
  const float height = style.spacing.interact_min_height;
  const Rect rect = Rect::from_min_size(ui.cursor(), {width, height});
  // Reserves the space in the layout. It moves the cursor on, so the rectangle has to be taken
  // before it.
  ImGui::ItemSize(ImRect(rect.min.x, rect.min.y, rect.max.x, rect.max.y));
  const Response button = ui.interact(rect, Ui::derived_id(ui.id(), id), Sense::Click);
  ui.report(button, AccessRole::Button, closed_text);

  const bool open = ui.state().open_popup == popup_id(button.id);
  const WidgetVisuals& visuals = button_visuals(style.visuals, button, open);
  Painter& painter = ui.painter();
  painter.filled_rect(rect, visuals.radius, visuals.fill);
  // A stroke is centred on its path: an outline 1 wide is drawn 0.5 further in and stays inside
  // the button.
  if (visuals.outline.visible()) painter.rect(rect.shrink(visuals.outline.width / 2), visuals.radius, visuals.outline);
  if (button.focused) paint_focus_ring(ui, rect);
  const float chevron_room = kChevronSize + style.spacing.icon_spacing;
  // With width 120, padding 8 and icon spacing 4, the text gets 120 - 16 - 16 = 88. The floor of 1
  // keeps the room positive on a very narrow button.
  const TextRun run = ui.layout(closed_text, style.font(TextStyle::Button),
                                std::max(width - 2 * padding.x - chevron_room, 1.0f), TextBreak::Anywhere);
  const Color text = visuals.foreground.color;
  painter.text({rect.min.x + padding.x, rect.center().y - run.size.y / 2}, run, text);
  paint_icon(painter, Icon::ChevronDown, {rect.max.x - padding.x - kChevronSize / 2, rect.center().y}, kChevronSize,
             text);

  anchored_popup(ui, button, false, false, list);
  return button;
}

bool drop_down_entry(Ui& ui, std::string_view text, bool selected) {
  const bool chosen = menu_entry(ui, text, selected).clicked;
  // Zero stands for no open popup.
  if (chosen) ui.state().open_popup = 0;
  return chosen;
}

}  // namespace planner::workspace

/*
 * Draws one button of a bar and returns whether it was clicked. Space is allocated first, because
 * the colours depend on the response: disabled, hovered or held. The add button shows a large
 * centred icon and no caption; the others show an icon above a caption cut to the button's width.
 * The caption also serves as accessible name and tooltip, so the add button still has a text.
 */
#include "workspace/widgets/mobile_bar_button.h"

#include <algorithm>
#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kInset = 2;
constexpr float kRadius = 6;
constexpr float kAddIconSize = 24;
constexpr float kIconSize = 19;
// This and the caption's top count from the button's top, not from the inset background. An icon
// of 19 centred at 17 ends at 26.5, clear of the caption at 31.
constexpr float kIconCentreY = 17;
constexpr float kCaptionSize = 11;
constexpr float kCaptionTop = 31;

}  // namespace

// A width of 60 leaves 54 for the caption. Buttons of 7 points or less get 1, so the width never
// reaches 0 or below.
float mobile_bar_caption_width(float button_width) { return std::max(button_width - 6, 1.0f); }

// The first match wins: a disabled button ignores the other flags, the add button looks the same
// selected or hovered, and a selected one does not react to the pointer.
MobileBarColors mobile_bar_colors(const Palette& palette, bool enabled, bool add, bool selected, bool hot) {
  if (!enabled) return {kTransparent, palette.text_faint};
  if (add) return {palette.accent, palette.on_accent};
  if (selected) return {palette.accent_soft, palette.accent};
  if (hot) return {palette.fill_subtle, palette.text};
  return {kTransparent, palette.text_secondary};
}

bool mobile_bar_button(Ui& ui, float width, Icon icon, std::string_view caption, bool selected) {
  const Palette palette = read_palette();
  const bool add = icon == Icon::Add;
  Response r = ui.allocate({width, kMobileBarButtonHeight}, Sense::Click);
  ui.report(r, AccessRole::Button, std::string(caption), selected);
  const MobileBarColors colors = mobile_bar_colors(palette, r.enabled, add, selected, r.hovered || r.held);

  Painter& painter = ui.painter();
  const Rect background = r.rect.shrink(kInset);
  {
    // Keeps the icon, caption and focus ring from painting over neighbouring buttons. The block
    // ends the clip before the tooltip is drawn.
    ClipScope clip(painter, r.rect);
    painter.filled_rect(background, kRadius, colors.fill);
    if (add) {
      paint_icon(painter, icon, background.center(), kAddIconSize, colors.foreground);
    } else {
      paint_icon(painter, icon, {r.rect.center().x, r.rect.min.y + kIconCentreY}, kIconSize, colors.foreground);
      const TextRun run =
          ui.layout(caption, proportional_font(kCaptionSize), mobile_bar_caption_width(width), TextBreak::Anywhere);
      if (run.rows > 0)
        painter.text({r.rect.center().x - run.size.x / 2, r.rect.min.y + kCaptionTop}, run, colors.foreground);
    }
    if (r.focused) paint_focus_ring(painter, background, palette.accent);
  }
  hover_text_tooltip(ui, r, caption);
  return r.clicked;
}

}  // namespace planner::workspace

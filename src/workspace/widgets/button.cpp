/*
 * Builds button descriptions and turns one into a sized, painted, clickable widget. The factories
 * fill a Button from fixed heights and, for the coloured ones, the palette read at that moment, so
 * a description is meant to be built anew rather than kept across a theme change. add_button takes
 * its area from button_size, so a caller that measures first with the same label gets the size
 * that is later laid out.
 */
#include "workspace/widgets/button.h"

#include <algorithm>

#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/state_visuals.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kPlainMinHeight = 30;
constexpr float kFilledMinHeight = 32;
constexpr float kHoverMix = 0.10f;
constexpr float kPressMix = 0.20f;

}  // namespace

Button plain_button(std::string text) {
  Button button;
  button.text = std::move(text);
  button.min_size = {0, kPlainMinHeight};
  return button;
}

Button primary_button(std::string text) {
  const Palette palette = read_palette();
  return Button{std::move(text), palette.accent, palette.on_accent, false, 6, {0, kFilledMinHeight}};
}

Button danger_button(std::string text) {
  const Palette palette = read_palette();
  return Button{std::move(text), palette.danger, palette.on_accent, true, 6, {0, kFilledMinHeight}};
}

Vec2 button_size(const Ui& ui, const Button& button) { return button_size(ui, button, ButtonLabel{}); }

Vec2 button_size(const Ui& ui, const Button& button, const ButtonLabel& label) {
  const Style& style = ui.style();
  const TextRun run =
      ui.layout(button.text, label.font.value_or(style.font(TextStyle::Button)), 1e9f, TextBreak::Anywhere);
  const Vec2 padding = style.spacing.button_padding;
  // With text 18 points high and 4 points of padding above and below, the text needs 26, so a
  // plain button's minimum of 30 wins unless the style's interact height is larger.
  return {std::max(run.size.x + 2 * padding.x, button.min_size.x),
          std::max({run.size.y + 2 * padding.y, button.min_size.y, style.spacing.interact_min_height})};
}

Response add_button(Ui& ui, const Button& button) { return add_button(ui, button, ButtonLabel{}); }

Response add_button(Ui& ui, const Button& button, const ButtonLabel& label) {
  const Style& style = ui.style();
  const TextRun run =
      ui.layout(button.text, label.font.value_or(style.font(TextStyle::Button)), 1e9f, TextBreak::Anywhere);
  const Vec2 padding = style.spacing.button_padding;
  // Allocated before any colour is chosen, since the visuals depend on the interaction state in
  // the response.
  Response r = ui.allocate(button_size(ui, button, label), Sense::Click);
  ui.report(r, AccessRole::Button, button.text);

  const WidgetVisuals& visuals = state_visuals(style.visuals, r);
  const Color text = button.text_color.value_or(visuals.foreground.color);
  Color fill = visuals.fill;
  if (button.fill) {
    fill = *button.fill;
    // Held is tested first because a pressed button is usually hovered too; it then gets the 20%
    // mix, not the 10% one.
    if (r.held)
      fill = mix_color(fill, text, kPressMix);
    else if (r.hovered)
      fill = mix_color(fill, text, kHoverMix);
  }
  Painter& painter = ui.painter();
  painter.filled_rect(r.rect, button.radius, fill);
  // The inset of half the stroke width keeps a stroke centred on its path inside the allocated
  // area.
  if (button.outline && visuals.outline.visible())
    painter.rect(r.rect.shrink(visuals.outline.width / 2), button.radius, visuals.outline);
  if (r.focused) paint_focus_ring(ui, r.rect);
  const Vec2 centred = r.rect.center() - run.size * 0.5f;
  painter.text(label.left_aligned ? Vec2{r.rect.min.x + padding.x, centred.y} : centred, run, text);
  return r;
}

}  // namespace planner::workspace

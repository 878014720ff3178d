/*
 * All three icon_button overloads end in draw, which first claims the space and gets a Response,
 * because the fill and the colours depend on the hover, focus and enabled state in it. It then
 * paints from back to front: fill, focus ring, icon, label. The labelled overloads differ only in
 * who lays out the text.
 */
#include "workspace/widgets/icon_button.h"

#include <algorithm>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kRadius = 6;
constexpr float kLabelGap = 4;

Response draw(Ui& ui, Icon icon, std::string_view tooltip, bool selected, float size, const TextRun* label) {
  const Palette palette = read_palette();
  // The text starts kLabelGap inside the square while the button grows by the label plus
  // kLabelGap, leaving 8 points after it. With size 30 and a label 50 wide, the button is 84 wide
  // and the text spans 26 to 76.
  const float growth = label != nullptr ? label->size.x + kLabelGap : 0;
  Response response = ui.allocate({size + growth, size}, Sense::Click);
  ui.report(response, AccessRole::Button, std::string(tooltip), selected);

  const Rect& rect = response.rect;
  Painter& painter = ui.painter();
  const bool active = response.hovered || response.focused;
  if (active || selected) painter.filled_rect(rect, kRadius, selected ? palette.accent_soft : palette.fill_subtle);
  if (response.focused) paint_focus_ring(painter, rect, palette.accent);

  Color color = palette.text_secondary;
  // Disabled is tested first, so a disabled selected button has a faint icon but keeps its
  // selected fill.
  if (!response.enabled)
    color = palette.text_faint;
  else if (selected)
    color = palette.accent;
  else if (active)
    color = palette.text;
  const float middle = rect.center().y;
  paint_icon(painter, icon, {rect.min.x + size / 2, middle}, icon_size_in_button(size), color);
  if (label != nullptr && label->rows > 0)
    painter.text({rect.min.x + size - kLabelGap, middle - label->size.y / 2}, *label, color);

  hover_text_tooltip(ui, response, tooltip);
  return response;
}

}  // namespace

// The cap takes effect from a side of 41.25; a side of 44 would otherwise give about 23.5.
float icon_size_in_button(float button_size) { return std::min(button_size * 16 / 30, 22.0f); }

Response icon_button(Ui& ui, Icon icon, std::string_view tooltip, bool selected, float size) {
  return draw(ui, icon, tooltip, selected, size, nullptr);
}

Response icon_button(Ui& ui, Icon icon, std::string_view tooltip, bool selected, float size, std::string_view label) {
  const TextRun run = ui.layout(label, ui.style().font(TextStyle::Button), kIconButtonLabelWidth, TextBreak::Anywhere);
  return draw(ui, icon, tooltip, selected, size, &run);
}

Response icon_button(Ui& ui, Icon icon, std::string_view tooltip, bool selected, float size, const TextRun& label) {
  return draw(ui, icon, tooltip, selected, size, &label);
}

}  // namespace planner::workspace

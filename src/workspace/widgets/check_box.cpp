/*
 * Lays out, toggles and paints a check box in one call. Box and label share a single allocated
 * area, which is why a click on either counts. The caller owns the value; nothing is kept here
 * between frames.
 */
#include "workspace/widgets/check_box.h"

#include <algorithm>
#include <array>
#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/state_visuals.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

Response check_box(Ui& ui, bool& value, std::string_view label) {
  const Style& style = ui.style();
  const float box = style.spacing.icon_width;
  const TextRun run =
      label.empty() ? TextRun{} : ui.layout(label, style.font(TextStyle::Body), 1e9f, TextBreak::Anywhere);
  const float text_room = label.empty() ? 0 : style.spacing.icon_spacing + run.size.x;
  // The tallest of box, text and interact height wins, and the box and text are then each centred
  // on that height.
  const float height = std::max({box, run.size.y, style.spacing.interact_min_height});
  Response r = ui.allocate({box + text_room, height}, Sense::Click);
  // Flipped before the report and the painting, so both already show the new value in the frame of
  // the click.
  if (r.clicked && r.enabled) value = !value;
  r.clicked = r.clicked && r.enabled;
  ui.report(r, AccessRole::CheckBox, label, value);

  const Palette palette = read_palette();
  const WidgetVisuals& visuals = state_visuals(style.visuals, r);
  Painter& painter = ui.painter();
  const Rect square = Rect::from_min_size({r.rect.min.x, r.rect.center().y - box / 2}, {box, box});
  painter.filled_rect(square, visuals.radius, visuals.fill);
  if (visuals.outline.visible())
    painter.rect(square.shrink(visuals.outline.width / 2), visuals.radius, visuals.outline);
  if (value) {
    const Color mark = r.enabled ? palette.accent : palette.text_faint;
    // The tick is placed by shares of the box: with a box of 20 points the inset is 4.4.
    const Rect inner = square.shrink(box * 0.22f);
    const std::array<Vec2, 3> tick{Vec2{inner.min.x, inner.center().y},
                                   Vec2{inner.min.x + inner.width() * 0.38f, inner.max.y},
                                   Vec2{inner.max.x, inner.min.y}};
    painter.polyline(tick, Stroke{2, mark});
  }
  // The ring surrounds the box alone, not the label.
  if (r.focused) paint_focus_ring(ui, square);
  if (!label.empty())
    painter.text({square.max.x + style.spacing.icon_spacing, r.rect.center().y - run.size.y / 2}, run,
                 r.enabled ? palette.text : palette.text_faint);
  return r;
}

}  // namespace planner::workspace

/*
 * Draws a round button whose circle, glyph and tooltip follow the `running` flag. It keeps no
 * state of its own: the click reaches the caller in the returned response.
 */
#include "workspace/widgets/focus_timer_button.h"

#include <array>

#include "model/language.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

Color focus_timer_circle(const Palette& palette, bool hovered, bool running) {
  if (hovered || running) return palette.fill_hover;
  return mix_color(palette.surface, palette.text, 0.14f);
}

Response focus_timer_button(Ui& ui, bool running, float size) {
  const Palette palette = read_palette();
  const char* tooltip =
      running ? bilingual("Пауза", "Pause focus timer") : bilingual("Начать фокус-сессию", "Start focus timer");
  Response r = ui.allocate({size, size}, Sense::Click);
  // The tooltip text also serves as the accessible name, so both change together with the flag.
  ui.report(r, AccessRole::Button, tooltip);
  Painter& painter = ui.painter();
  const Vec2 c = r.rect.center();
  painter.disc(c, size / 2, focus_timer_circle(palette, r.hovered, running));
  if (running) {
    const Stroke stroke{2.5f, palette.text};
    // Bars 2.5 wide, centred 2.5 to either side, leave a gap of 2.5 between them. The glyph's
    // offsets are fixed and do not grow with `size`.
    painter.line({c.x - 2.5f, c.y - 5}, {c.x - 2.5f, c.y + 5}, stroke);
    painter.line({c.x + 2.5f, c.y - 5}, {c.x + 2.5f, c.y + 5}, stroke);
  } else {
    // The corners average (-3 + 6 - 3) / 3 = 0 across, which puts the triangle's centroid on the
    // circle's centre.
    const std::array<Vec2, 3> play{Vec2{c.x - 3, c.y - 6}, Vec2{c.x + 6, c.y}, Vec2{c.x - 3, c.y + 6}};
    painter.filled_polygon(play, palette.text_secondary);
  }
  if (r.focused) paint_focus_ring(painter, r.rect, palette.accent);
  hover_text_tooltip(ui, r, tooltip);
  return r;
}

}  // namespace planner::workspace

/*
 * Lays out a short text, allocates a box for it, reports it as a label and paints it centred on
 * the box's height. The full text is what gets reported, even when the painted one is cut.
 */
#include "workspace/widgets/badge.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kTextSize = 12;
constexpr float kPaddingX = 6;
constexpr float kBadgeHeight = 20;
constexpr float kBadgeRadius = 4;
constexpr float kIconCell = 12;
constexpr float kMetaGap = 3;

}  // namespace

Color badge_tint(Color color, const Palette& palette) {
  return mix_color(palette.background, color, palette.dark ? 0.20f : 0.13f);
}

Response tinted_badge(Ui& ui, std::string_view text, Color color, bool tinted) {
  const Palette palette = read_palette();
  // The huge width keeps the text on one row, so the badge grows with its text and is never cut to
  // the room left.
  const TextRun run = ui.layout(text, proportional_font(kTextSize), 1e9f, TextBreak::Anywhere);
  Response r = ui.allocate({run.size.x + 2 * kPaddingX, kBadgeHeight}, Sense::Hover);
  ui.report(r, AccessRole::Label, text);
  Painter& painter = ui.painter();
  if (tinted) painter.filled_rect(r.rect, kBadgeRadius, badge_tint(color, palette));
  painter.text({r.rect.min.x + kPaddingX, r.rect.center().y - run.size.y / 2}, run, color);
  return r;
}

Response meta_item(Ui& ui, std::optional<Icon> icon, Color color, std::string_view text) {
  const Vec2 start = ui.cursor();
  // A first layout without a limit tells whether the text fits; the second, narrower one is made
  // only when it does not.
  const TextRun probe = ui.layout(text, proportional_font(kTextSize), 1e9f, TextBreak::Anywhere);
  const float height = std::max(kIconCell, probe.size.y);
  const float icon_width = icon ? kIconCell + kMetaGap : 0;
  // With 100 points available, an icon takes 12 + 3 and leaves 85 for the text. The floor of 1
  // keeps the layout width positive when the icon uses up the room.
  const float room = std::max(ui.available_width() - icon_width, 1.0f);
  const TextRun run =
      probe.size.x <= room ? probe : ui.layout(text, proportional_font(kTextSize), room, TextBreak::Anywhere);
  Response r = ui.allocate({icon_width + run.size.x, height}, Sense::Hover);
  ui.report(r, AccessRole::Label, text);
  Painter& painter = ui.painter();
  const float middle = r.rect.center().y;
  if (icon) paint_icon(painter, *icon, {start.x + kIconCell / 2, middle}, kIconCell, color);
  painter.text({start.x + icon_width, middle - run.size.y / 2}, run, color);
  return r;
}

}  // namespace planner::workspace

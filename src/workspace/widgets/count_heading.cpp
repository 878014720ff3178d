/*
 * Lays out a dot, a title and a count badge by hand on one row. Each part sets its own vertical
 * position from the same starting point, so parts of different heights line up on their middles.
 */
#include "workspace/widgets/count_heading.h"

#include <algorithm>
#include <string>

#include "workspace/widgets/badge.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDotCell = 12;
constexpr float kDotRadius = 4;
constexpr float kBadgeHeight = 20;

}  // namespace

void count_heading(Ui& ui, Color color, std::string_view title, std::uint64_t count) {
  // The three parts share one row, centred on the badge's height.
  const Vec2 start = ui.cursor();
  const FontChoice font = ui.style().font(TextStyle::Body);
  // The cell starts (20 - 12) / 2 = 4 points below the row's top.
  set_cursor(ui, {start.x, start.y + (kBadgeHeight - kDotCell) / 2});
  const Response dot = ui.allocate({kDotCell, kDotCell}, Sense::Hover);
  ui.painter().disc(dot.rect.center(), kDotRadius, color);
  same_line(ui);
  const float title_height = ui.metrics(font).row_height;
  // A title taller than the badge stays at the row's top instead of starting above it.
  set_cursor(ui, {ui.cursor().x, start.y + std::max((kBadgeHeight - title_height) / 2, 0.0f)});
  strong_label(ui, title, font);
  same_line(ui);
  set_cursor(ui, {ui.cursor().x, start.y});
  tinted_badge(ui, std::to_string(count), color, true);
}

}  // namespace planner::workspace

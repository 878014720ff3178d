/*
 * Paints a section's header row from both edges inward: chevron from the left, add icon and count
 * from the right, and the title in what remains. It keeps no state and only returns the response.
 */
#include "workspace/widgets/disclosure_row.h"

#include <algorithm>
#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kHeight = 34;
constexpr float kTextInset = 6;
constexpr float kChevronAdvance = 18;
constexpr float kRightInset = 8;
constexpr float kAddAdvance = 22;

}  // namespace

Response section_disclosure_row(Ui& ui, std::string_view title, std::optional<std::uint64_t> count,
                                Disclosure disclosure, Color title_color, bool offer_add) {
  const Palette palette = read_palette();
  const bool clickable = disclosure != Disclosure::None || offer_add;
  // At least 1 point wide, even when the region has no width left.
  Response r = ui.allocate({std::max(ui.available_width(), 1.0f), kHeight}, clickable ? Sense::Click : Sense::Hover);
  Painter& painter = ui.painter();
  if (clickable) {
    ui.report(r, AccessRole::Button, title);
    if (r.hovered) painter.filled_rect(r.rect, 6, palette.fill_subtle);
  }
  const float middle = r.rect.center().y;
  float x = r.rect.min.x + kTextInset;
  if (disclosure != Disclosure::None) {
    const Icon chevron = disclosure == Disclosure::Collapsed ? Icon::ChevronRight : Icon::ChevronDown;
    // The 12-point icon is centred 6 points in, so it fills 12 of the 18 points advanced and
    // leaves a 6-point gap.
    paint_icon(painter, chevron, {x + 6, middle}, 12, palette.text_secondary);
    x += kChevronAdvance;
  }
  float right = r.rect.max.x - kRightInset;
  if (offer_add && r.hovered) {
    paint_icon(painter, Icon::Add, {right - 6, middle}, 13, palette.accent);
    right -= kAddAdvance;
  }
  float count_width = 0;
  if (count) {
    const TextRun run = ui.layout(std::to_string(*count), proportional_font(13), 1e9f, TextBreak::Anywhere);
    count_width = run.size.x;
    painter.text({right - run.size.x, middle - run.size.y / 2}, run, palette.text_faint);
  }
  // In a hovered row 200 points wide with chevron, add offer and a count 10 wide, the title gets
  // 170 - 10 - 24 = 136 points.
  const float room = std::max(right - count_width - x, 1.0f);
  const TextRun run = ui.layout(title, proportional_font(15), room, TextBreak::Anywhere);
  painter.text({x, middle - run.size.y / 2}, run, title_color);
  return r;
}

}  // namespace planner::workspace

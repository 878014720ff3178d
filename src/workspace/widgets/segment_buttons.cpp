/*
 * Lays the options out in one left-to-right pass: each caption is measured, the button is sized
 * from it, and the response to that area drives the accessibility report, the painting and the
 * write to `current`. The caller owns `current`; nothing is kept here between frames.
 */
#include "workspace/widgets/segment_buttons.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

bool segment_buttons(Ui& ui, std::span<const SegmentOption> options, std::uint8_t& current,
                     const SegmentColors& colors) {
  const Vec2 padding = ui.style().spacing.button_padding;
  const Color accent = read_palette().accent;
  bool changed = false;
  bool first = true;
  for (const SegmentOption& option : options) {
    if (!first) ImGui::SameLine(0, kSegmentGap);
    first = false;
    // Compared afresh for each button. If a click on the first option moves `current` from 2 to 0,
    // the last button is already drawn unselected this frame, while the first was painted before
    // the change and gets its fill in the next.
    const bool selected = option.value == current;
    const TextRun run =
        ui.layout(option.caption, FontChoice{FontFamily::Proportional, kSegmentCaptionSize}, 1e9f, TextBreak::Anywhere);
    const Vec2 size{run.size.x + 2 * padding.x, std::max(run.size.y + 2 * padding.y, kSegmentMinHeight)};
    const Response r = ui.allocate(size, Sense::Click);
    ui.report(r, AccessRole::Selectable, std::string(option.caption), selected);
    Painter& painter = ui.painter();
    if (selected) painter.filled_rect(r.rect, 6, colors.selected_fill);
    if (r.focused) paint_focus_ring(painter, r.rect, accent);
    painter.text(r.rect.center() - run.size * 0.5f, run, selected ? colors.selected_text : colors.unselected_text);
    if (r.clicked && !selected) {
      current = option.value;
      changed = true;
    }
  }
  return changed;
}

}  // namespace planner::workspace

/*
 * Measures a text, reserves room for it, tests the pointer, reports to accessibility and then
 * paints from back to front: fill, focus ring, text. Both public functions share this path and
 * differ only in how far the clickable row reaches.
 */
#include "workspace/widgets/selectable.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// The label laid out at the cursor, taking `row_width` (at least the label's own) for its
// fills and its pointer, and only the label's width in the layout.
Response selectable(Ui& ui, std::string_view text, bool selected, bool whole_row) {
  const Palette palette = read_palette();
  const Style& style = ui.style();
  const TextRun run = ui.layout(text, style.font(TextStyle::Body), 1e9f, TextBreak::Anywhere);
  const Vec2 padding = style.spacing.button_padding;
  const Vec2 label{run.size.x + 2 * padding.x, std::max(run.size.y + 2 * padding.y, style.spacing.interact_min_height)};
  // Never narrower than the text: a label of 90 points with 60 available stays 90, and with 200
  // available the row becomes 200.
  const float width = whole_row ? std::max(label.x, ui.available_width()) : label.x;
  const Rect rect = Rect::from_min_size(ui.cursor(), {width, label.y});
  // Has to follow the reading of the cursor above, because it advances the layout; the rectangle
  // would otherwise land below its own row.
  ImGui::ItemSize(ImVec2(label.x, label.y));
  Response r = ui.interact(rect, ui.next_id(), Sense::Click);
  ui.report(r, AccessRole::Selectable, text, selected);
  Painter& painter = ui.painter();
  const float radius = style.visuals.inactive.radius;
  // Selection wins over hover, so the chosen entry looks the same under the pointer.
  if (selected)
    painter.filled_rect(r.rect, radius, palette.selection);
  else if (r.hovered)
    painter.filled_rect(r.rect, radius, palette.fill_hover);
  if (r.focused) paint_focus_ring(painter, r.rect, palette.accent);
  // Starts at the left padding instead of being centred, so the texts of rows wider than their
  // labels line up.
  painter.text({r.rect.min.x + padding.x, r.rect.center().y - run.size.y / 2}, run,
               r.enabled ? palette.text : palette.text_faint);
  return r;
}

}  // namespace

Response selectable_label(Ui& ui, std::string_view text, bool selected) {
  return selectable(ui, text, selected, false);
}

Response menu_entry(Ui& ui, std::string_view text, bool selected) { return selectable(ui, text, selected, true); }

}  // namespace planner::workspace

#include "workspace/widgets/selectable.h"

#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

Response selectable_label(Ui& ui, std::string_view text, bool selected) {
  const Palette palette = read_palette();
  const Style& style = ui.style();
  const TextRun run = ui.layout(text, style.font(TextStyle::Body), 1e9f, TextBreak::Anywhere);
  const Vec2 padding = style.spacing.button_padding;
  const float height = std::max(run.size.y + 2 * padding.y, style.spacing.interact_min_height);
  Response r = ui.allocate({run.size.x + 2 * padding.x, height}, Sense::Click);
  ui.report(r, AccessRole::Selectable, std::string(text), selected);
  Painter& painter = ui.painter();
  const float radius = style.visuals.inactive.radius;
  if (selected)
    painter.filled_rect(r.rect, radius, palette.selection);
  else if (r.hovered)
    painter.filled_rect(r.rect, radius, palette.fill_hover);
  if (r.focused) paint_focus_ring(painter, r.rect, palette.accent);
  painter.text({r.rect.min.x + padding.x, r.rect.center().y - run.size.y / 2}, run,
               r.enabled ? palette.text : palette.text_faint);
  return r;
}

}  // namespace planner::workspace

#include "workspace/widgets/label.h"

#include <algorithm>
#include <string>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

Response text_label(Ui& ui, std::string_view text, FontChoice font, Color color) {
  // Half a point of slack: a text placed to end exactly at the region's edge still fits.
  const TextRun run = ui.layout(text, font, std::max(ui.available_width(), 1.0f) + 0.5f, TextBreak::Words);
  const float height = run.rows > 0 ? run.size.y : ui.metrics(font).row_height;
  Response r = ui.allocate({run.size.x, height}, Sense::Hover);
  ui.report(r, AccessRole::Label, std::string(text));
  ui.painter().text(r.rect.min, run, color);
  return r;
}

Response strong_label(Ui& ui, std::string_view text, FontChoice font) {
  return text_label(ui, text, font, ui.style().visuals.active.foreground.color);
}

}  // namespace planner::workspace

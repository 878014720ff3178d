#include "workspace/widgets/label.h"

#include <algorithm>
#include <string>
#include <vector>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

Response text_label(Ui& ui, std::string_view text, FontSpec font, Color color) {
  // Half a point of slack: a text placed to end exactly at the region's edge still fits.
  const TextRun run = ui.layout(text, font, std::max(ui.available_width(), 1.0f) + 0.5f, TextBreak::Words);
  const float height = run.rows > 0 ? run.size.y : ui.metrics(font).row_height;
  Response r = ui.allocate({run.size.x, height}, Sense::Hover);
  ui.report(r, AccessRole::Label, std::string(text));
  ui.painter().text(r.rect.min, run, color);
  return r;
}

Response wrapped_label(Ui& ui, std::string_view text, FontSpec font, Color color, float width) {
  const float room = std::max(width < 0 ? ui.available_width() : width, 1.0f) + 0.5f;
  const std::vector<TextRun> rows = layout_wrapped(text, font, room, ui.metrics(font));
  const float row_height = ui.metrics(font).row_height;
  float widest = 0;
  for (const TextRun& row : rows) widest = std::max(widest, row.size.x);
  const float height = rows.empty() ? row_height : row_height * static_cast<float>(rows.size());
  Response r = ui.allocate({widest, height}, Sense::Hover);
  ui.report(r, AccessRole::Label, std::string(text));
  Vec2 at = r.rect.min;
  for (const TextRun& row : rows) {
    ui.painter().text(at, row, color);
    at.y += row_height;
  }
  return r;
}

Response strong_label(Ui& ui, std::string_view text, FontSpec font) {
  return text_label(ui, text, font, ui.style().visuals.active.foreground.color);
}

}  // namespace planner::workspace

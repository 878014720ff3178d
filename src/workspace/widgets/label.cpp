#include "workspace/widgets/label.h"

#include <algorithm>
#include <string>
#include <vector>

#include "workspace/widgets/text_layout.h"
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

Response wrapped_label(Ui& ui, std::string_view text, FontChoice font, Color color, float width) {
  return wrapped_sensing_label(ui, text, font, color, Sense::Hover, 0, width);
}

Response wrapped_sensing_label(Ui& ui, std::string_view text, FontChoice font, Color color, Sense sense,
                               float min_height, float width) {
  // Half a point of slack, as for one row.
  const float room = std::max(width < 0 ? ui.available_width() : width, 1.0f) + 0.5f;
  const TextMetrics metrics = ui.metrics(font);
  const std::vector<TextRun> rows = layout_wrapped(text, font, room, metrics);
  float widest = 0;
  for (const TextRun& row : rows) widest = std::max(widest, row.size.x);
  const float text_height = metrics.row_height * static_cast<float>(rows.size());
  const float height = std::max({text_height, min_height, rows.empty() ? metrics.row_height : 0.0f});
  Response r = ui.allocate({widest, height}, sense);
  ui.report(r, sense == Sense::Click ? AccessRole::Button : AccessRole::Label, std::string(text));
  float top = r.rect.center().y - text_height / 2;
  for (const TextRun& row : rows) {
    ui.painter().text({r.rect.min.x, top}, row, color);
    top += metrics.row_height;
  }
  return r;
}

Response strong_label(Ui& ui, std::string_view text, FontChoice font) {
  return text_label(ui, text, font, ui.style().visuals.active.foreground.color);
}

}  // namespace planner::workspace

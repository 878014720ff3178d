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

Response wrapped_label(Ui& ui, std::string_view text, FontSpec font, Color color) {
  const float room = std::max(ui.available_width(), 1.0f) + 0.5f;
  const TextMetrics metrics = ui.metrics(font);
  std::vector<TextRun> rows;
  std::string_view rest = text;
  while (!rest.empty()) {
    // The longest run of whole words that fits, at least one word.
    std::size_t end = 0;
    for (std::size_t space = rest.find(' '); ; space = rest.find(' ', space + 1)) {
      const std::size_t candidate = space == std::string_view::npos ? rest.size() : space;
      if (end > 0 && metrics.width(rest.substr(0, candidate)) > room) break;
      end = candidate;
      if (space == std::string_view::npos) break;
    }
    rows.push_back(layout_one_row(rest.substr(0, end), font, room, TextBreak::Anywhere, metrics));
    rest.remove_prefix(end);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  float width = 0;
  for (const TextRun& row : rows) width = std::max(width, row.size.x);
  const float height = std::max(metrics.row_height * static_cast<float>(rows.size()), metrics.row_height);
  Response r = ui.allocate({width, height}, Sense::Hover);
  ui.report(r, AccessRole::Label, std::string(text));
  for (std::size_t at = 0; at < rows.size(); ++at)
    ui.painter().text({r.rect.min.x, r.rect.min.y + metrics.row_height * static_cast<float>(at)}, rows[at], color);
  return r;
}

Response strong_label(Ui& ui, std::string_view text, FontSpec font) {
  return text_label(ui, text, font, ui.style().visuals.active.foreground.color);
}

}  // namespace planner::workspace

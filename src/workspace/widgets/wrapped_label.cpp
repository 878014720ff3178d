/*
 * Wraps a text to the width left, reserves one rectangle for all its rows and paints them
 * downwards from a vertically centred start.
 */
#include "workspace/widgets/wrapped_label.h"

#include <algorithm>
#include <string>
#include <vector>

namespace planner::workspace {

Response wrapped_label(Ui& ui, std::string_view text, FontSpec font, Color color, Sense sense, float min_height) {
  const TextMetrics metrics = ui.metrics(font);
  const std::vector<std::string> rows = wrap_text_rows(text, std::max(ui.available_width(), 1.0f), metrics);
  std::vector<TextRun> runs;
  runs.reserve(rows.size());
  float width = 0;
  for (const std::string& row : rows) {
    // The rows are already wrapped, so the huge width limit keeps layout from breaking them again.
    runs.push_back(ui.layout(row, font, 1e9f, TextBreak::Anywhere));
    width = std::max(width, runs.back().size.x);
  }
  const float text_height = static_cast<float>(rows.size()) * metrics.row_height;
  // With no rows, one row's height is still reserved.
  const float height = std::max({text_height, min_height, rows.empty() ? metrics.row_height : 0.0f});
  Response r = ui.allocate({width, height}, sense);
  ui.report(r, sense == Sense::Click ? AccessRole::Button : AccessRole::Label, std::string(text));
  // Two rows of 20 in a rectangle 60 high start 10 below its top.
  float top = r.rect.center().y - text_height / 2;
  for (const TextRun& run : runs) {
    ui.painter().text({r.rect.min.x, top}, run, color);
    top += metrics.row_height;
  }
  return r;
}

}  // namespace planner::workspace

#include "workspace/widgets/wrapped_label.h"

#include <algorithm>
#include <string>
#include <vector>

#include "workspace/widgets/text_layout.h"

namespace planner::workspace {

Response wrapped_sensing_label(Ui& ui, std::string_view text, FontChoice font, Color color, Sense sense,
                               float min_height) {
  const TextMetrics metrics = ui.metrics(font);
  const std::vector<TextRun> runs = layout_wrapped(text, font, std::max(ui.available_width(), 1.0f), metrics);
  float width = 0;
  for (const TextRun& run : runs) width = std::max(width, run.size.x);
  const float text_height = static_cast<float>(runs.size()) * metrics.row_height;
  const float height = std::max({text_height, min_height, runs.empty() ? metrics.row_height : 0.0f});
  Response r = ui.allocate({width, height}, sense);
  ui.report(r, sense == Sense::Click ? AccessRole::Button : AccessRole::Label, std::string(text));
  float top = r.rect.center().y - text_height / 2;
  for (const TextRun& run : runs) {
    ui.painter().text({r.rect.min.x, top}, run, color);
    top += metrics.row_height;
  }
  return r;
}

}  // namespace planner::workspace

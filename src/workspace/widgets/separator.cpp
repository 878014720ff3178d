#include "workspace/widgets/separator.h"

#include <algorithm>
#include <cmath>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

void themed_separator(Ui& ui) { themed_separator(ui, 1); }

void themed_separator(Ui& ui, float spacing) {
  const Color border = read_palette().border;
  const Response r = ui.allocate({std::max(ui.available_width(), 0.0f), std::max(spacing, 1.0f)}, Sense::Hover);
  // On a pixel row's middle, so that the 1-point line stays one crisp row.
  const float middle = std::floor(r.rect.center().y) + 0.5f;
  ui.painter().line({r.rect.min.x, middle}, {r.rect.max.x, middle}, Stroke{1, border});
}

}  // namespace planner::workspace

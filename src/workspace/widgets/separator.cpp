#include "workspace/widgets/separator.h"

#include <algorithm>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

void themed_separator(Ui& ui) {
  const Color border = read_palette().border;
  const Response r = ui.allocate({std::max(ui.available_width(), 0.0f), 1}, Sense::Hover);
  const float middle = r.rect.center().y;
  ui.painter().line({r.rect.min.x, middle}, {r.rect.max.x, middle}, Stroke{1, border});
}

}  // namespace planner::workspace

#pragma once
// Text that wraps onto as many rows as the room left needs.

#include <string_view>

#include "workspace/native/color.h"
#include "workspace/native/text_run.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The text wrapped to the room left (wrap_text_rows), one row under the other, allocated as
// wide as its widest row and at least `min_height` high; it senses `sense`.
Response wrapped_label(Ui& ui, std::string_view text, FontSpec font, Color color, Sense sense = Sense::Hover,
                       float min_height = 0);

}  // namespace planner::workspace

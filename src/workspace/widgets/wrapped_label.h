#pragma once
// Wrapped text that senses clicks: a frameless text button over several rows.

#include <string_view>

#include "workspace/native/color.h"
#include "workspace/native/text_run.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The text wrapped to the room left (layout_wrapped), one row under the other, vertically
// centred in an item as wide as its widest row and at least `min_height` high; it senses
// `sense` and reports itself as a button when it senses clicks.
Response wrapped_sensing_label(Ui& ui, std::string_view text, FontChoice font, Color color, Sense sense,
                               float min_height = 0);

}  // namespace planner::workspace

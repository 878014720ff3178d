#pragma once
// Controls drawn disabled unless a flag holds, each in a scope of its own so that disabling
// it affects nothing around it.

#include <functional>
#include <string_view>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// Runs `body` in a scope that is disabled (faded, no interaction) when `enabled` is false.
void gated_scope(Ui& ui, bool enabled, const std::function<void(Ui&)>& body);

// A 30-point icon button with the `Sidebar` icon and the tooltip; never clicked while
// `enabled` is false.
Response gated_icon_button(Ui& ui, bool enabled, std::string_view tooltip);

// The 30-point "Next days" / "Следующие дни" button (`ChevronRight`), gated the same way.
Response next_days_button(Ui& ui, bool enabled);

// A row at least the style's interaction height high holding the caller's widgets side by
// side, gated the same way. Returns the row's hover response.
Response gated_row(Ui& ui, bool enabled, const std::function<void(Ui&)>& content);

}  // namespace planner::workspace

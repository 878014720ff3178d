#pragma once
// The heading row of one day in the Today list and the Upcoming day sections.

#include <cstdint>
#include <string>

#include "workspace/app/workspace_app.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// A section row with the label and the count at the right, no chevron, the title in the
// accent colour for today and in the text colour otherwise; it offers to add (the add icon
// while hovered) only in the Upcoming view. The caller handles a click.
Response day_heading_button(const WorkspaceApp& app, Ui& ui, std::string label, bool today, std::uint64_t count);

}  // namespace planner::workspace

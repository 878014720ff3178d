#pragma once
// The narrow planner header's view menu: the views a narrow window leaves the Planner for.

#include <vector>

#include "model/plan.h"
#include "model/view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;

// Today, Inbox, Upcoming, Search, Calendar, Board and Settings, leaving out those whose
// feature the plan hides.
std::vector<ViewKind> view_menu_views(const Plan& plan);

// The popup's body: at least `min_width` and 220 wide, a scroll area at most `max_height`
// high with one button per view, `row_height` high and the full width. A click shows the
// view and closes the popup.
void view_menu_popup_body(Ui& ui, float min_width, float max_height, WorkspaceEdits& edits, float row_height);

}  // namespace planner::workspace

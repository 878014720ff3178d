#pragma once
// The full-width row that stands for one view in the navigation lists (the sidebar, the
// mobile menu, a project's subprojects): its icon or a project's dot, its label, optionally
// its number of tasks; the current view's row is tinted, and a click switches to its view.

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/record_id.h"
#include "model/view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// The number of tasks of the visible plan that belong to the view today; the sidebar's
// counts are kept in the application's cache while the plan and the date stay the same.
std::size_t navigation_count(const WorkspaceApp& app, const View& target);

// A row of the available width and 34 points: a click switches to `target` (set_view).
Response navigation_row(WorkspaceEdits& edits, Ui& ui, std::string_view label, const View& target, bool show_count);

// A row per tag (its view, no count).
void tag_navigation_rows(WorkspaceEdits& edits, Ui& ui, const std::set<std::string>& tags);

// A row per project (its view, with the count) in the given order; a secondary click opens
// the project menu for it.
void project_navigation_rows(WorkspaceEdits& edits, Ui& ui,
                             const std::vector<std::pair<RecordId, std::string>>& projects);

}  // namespace planner::workspace

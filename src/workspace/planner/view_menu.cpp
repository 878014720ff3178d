/*
 * Lists the views the plan allows and draws them as full-width buttons inside a popup. The body
 * builds the list again whenever it is drawn, so a feature switched off in the plan loses its
 * button at the next draw. A click sends the chosen view through the edits object and then closes
 * the popup.
 */
#include "workspace/planner/view_menu.h"

#include <algorithm>

#include "workspace/app/set_view.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/view_switch.h"
#include "workspace/planning/view_title.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

std::vector<ViewKind> view_menu_views(const Plan& plan) {
  std::vector<ViewKind> views;
  for (ViewKind kind : {ViewKind::Today, ViewKind::Inbox, ViewKind::Upcoming, ViewKind::Search, ViewKind::Calendar,
                        ViewKind::Board, ViewKind::Settings})
    if (view_available(plan, kind)) views.push_back(kind);
  return views;
}

void view_menu_popup_body(Ui& ui, float min_width, float max_height, WorkspaceEdits& edits, float row_height) {
  const WorkspaceApp& app = edits.app();
  // The larger width wins, so a menu button only 30 wide still opens a popup of kPopupMinWidth.
  ui.set_min_width(std::max(min_width, kPopupMinWidth));
  bounded_scroll_area(ui, "view-menu", max_height, [&](Ui& list) {
    for (ViewKind kind : view_menu_views(app.model)) {
      Button button = plain_button(view_title(app.model, kind));
      button.min_size = {list.available_width(), row_height};
      if (!add_button(list, button).clicked) continue;
      edits.set_view(kind);
      close_menu_and_popup(list);
    }
  });
}

}  // namespace planner::workspace

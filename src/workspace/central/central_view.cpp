#include "workspace/central/central_view.h"

#include <memory>
#include <string>

#include "base/text.h"
#include "model/language.h"
#include "workspace/central/central_header.h"
#include "workspace/central/view_bodies.h"
#include "workspace/central/view_lists.h"
#include "workspace/components/conflict_banner.h"
#include "workspace/components/search_field.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kSearchBoxSpace = 8;
constexpr float kHeaderSpace = 14;

}  // namespace

void show_central_view(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive) {
  const WorkspaceApp& app = edits.app();
  conflict_banner_row(edits, ui);
  // Every decision of this frame is made for the view it started with.
  const View view = app.view;
  const std::string title = central_view_title(app, view);
  if (view.kind() == ViewKind::Search && central_search_box(app, ui.screen().width())) {
    search_box_frame(edits, context, ui);
    add_space(ui, kSearchBoxSpace);
  }
  const bool narrow = header_is_narrow(ui.available_width());
  central_header_row(edits, ui, view, title, narrow);
  if (narrow) header_action_buttons(edits, ui, view);
  // Held for the whole frame: an edit made by the body leaves this frame's lists whole.
  const std::shared_ptr<const ViewLists> lists = current_view_lists(app, view);
  central_subtitle_line(edits, ui, view, central_subtitle(app, view, lists->count));
  add_space(ui, kHeaderSpace);
  show_view_body(edits, context, ui, view, *lists, interactive);
}

}  // namespace planner::workspace

#include "workspace/central/central_view.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/text.h"
#include "model/language.h"
#include "workspace/central/central_header.h"
#include "workspace/central/view_bodies.h"
#include "workspace/central/view_lists.h"
#include "workspace/sidebar/search_field.h"
#include "workspace/sync_settings/conflict_banner.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kWideWindow = 760;
constexpr float kSearchBoxSpace = 8;
constexpr float kHeaderSpace = 14;

}  // namespace

bool central_search_box(const WorkspaceApp& app, float screen_width) {
  return !app.sidebar_expanded || screen_width < kWideWindow;
}

void search_box_frame(WorkspaceApp& app, GuiContext& context, Ui& ui) {
  const Palette palette = read_palette();
  FrameStyle box;
  box.fill = palette.input_background;
  box.stroke = Stroke{1, palette.border};
  box.radius = 6;
  box.inner = Margin{8, 8, 4, 4};
  (void)framed(ui, box, [&](Ui& inner) {
    (void)inner.allocate({std::max(inner.available_width(), 1.0f), 0}, Sense::Hover);
    search_field(app, context, inner);
  });
}

void conflict_banner_row(WorkspaceApp& app, Ui& ui) {
  if (app.view.kind() == ViewKind::Settings || !app.link || !app.link->sync_status.conflict) return;
  show_conflict_banner(app, ui);
}

void show_central_view(WorkspaceApp& app, GuiContext& context, Ui& ui, bool interactive) {
  conflict_banner_row(app, ui);
  // Every decision of this frame is made for the view it started with.
  const View view = app.view;
  const std::string title = central_view_title(app, view);
  if (view.kind() == ViewKind::Search && central_search_box(app, ui.screen().width())) {
    search_box_frame(app, context, ui);
    add_space(ui, kSearchBoxSpace);
  }
  const bool narrow = header_is_narrow(ui.available_width());
  central_header_row(app, ui, view, title, narrow);
  if (narrow) header_action_buttons(app, ui, view);
  // Held for the whole frame: an edit made by the body leaves this frame's lists whole.
  const std::shared_ptr<const ViewLists> lists = current_view_lists(app, view);
  central_subtitle_line(app, ui, view, central_subtitle(app, view, lists->count));
  add_space(ui, kHeaderSpace);
  show_view_body(app, context, ui, view, *lists, interactive);
}

}  // namespace planner::workspace

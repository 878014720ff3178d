/*
 * Lays out the search field and leads the window into the Search view. The text lives behind
 * WorkspaceEdits, not here, so the field shows the same search wherever it is drawn. Typing in the
 * field, focusing it, clicking the button and calling open_search all end in that view;
 * open_search also requests focus by the field's shared name.
 */
#include "workspace/components/search_field.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/app/set_view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/search_field_name.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_field.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kIconCell = 16;

constexpr float kWideWindow = 760;

}  // namespace

void search_field(WorkspaceEdits& edits, GuiContext& /*context*/, Ui& ui) {
  const TextFieldOptions options{.hint = bilingual("Поиск  Ctrl+F", "Search  Ctrl+F"), .frame = false};
  // A 16-point cell, centred on the field's height so that the icon sits on the text's line;
  // the field starts at the row's top.
  const float field_height = ui.metrics(ui.style().font(TextStyle::Body)).row_height + 2 * options.margin.y;
  const Vec2 row = ui.cursor();
  // For a field 28 points high the icon moves down by (28 - 16) / 2 = 6; the floor of 0 keeps it
  // from rising above the row when the field is lower than the icon.
  set_cursor(ui, {row.x, row.y + std::max((field_height - kIconCell) / 2, 0.0f)});
  const Response cell = ui.allocate({kIconCell, kIconCell}, Sense::Hover);
  paint_icon(ui.painter(), Icon::Search, cell.rect.center(), kIconCell, read_palette().text_secondary);
  // Returns to the row's own top, otherwise the field would inherit the icon's downward offset.
  set_cursor(ui, {cell.rect.max.x + ui.style().spacing.item_spacing.x, row.y});
  const TextFieldResponse field = text_field(ui, kSearchFieldName, edits.search_text(), options);
  if (field.changed || field.gained_focus) edits.set_view(ViewKind::Search);
}

void open_search(WorkspaceApp& app) {
  set_view(app, ViewKind::Search);
  request_keyboard_focus(app.ui, text_field_id(kSearchFieldName));
}

Response collapsed_search_button(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  const Response button = icon_button(ui, Icon::Search, bilingual("Поиск (Ctrl+F)", "Search (Ctrl+F)"),
                                      app.view.kind() == ViewKind::Search);
  if (button.clicked) edits.open_search();
  return button;
}

bool central_search_box(const WorkspaceApp& app, float screen_width) {
  // With the sidebar expanded, a width of 759 gives true and 760 gives false.
  return !app.sidebar_expanded || screen_width < kWideWindow;
}

void search_box_frame(WorkspaceEdits& edits, GuiContext& context, Ui& ui) {
  const Palette palette = read_palette();
  FrameStyle box;
  box.fill = palette.input_background;
  box.stroke = Stroke{1, palette.border};
  box.radius = 6;
  box.inner = Margin{8, 8, 4, 4};
  (void)framed(ui, box, [&](Ui& inner) {
    (void)inner.allocate({std::max(inner.available_width(), 1.0f), 0}, Sense::Hover);
    // The zero-height strip allocated just before claims the full inner width, so the box spans it
    // whatever width the field takes.
    search_field(edits, context, inner);
  });
}

}  // namespace planner::workspace

/*
 * Draws the narrow layout's bottom bar as one gated row and sends each click through
 * WorkspaceEdits, either as a new view, as the menu sheet's state or as a new entry. The pins are
 * worked out again on each draw, so a pin whose feature has been hidden is replaced without
 * touching the plan.
 */
#include "workspace/frame/mobile/bottom_bar.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/app/set_view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/frame/mobile/mobile_pins.h"
#include "workspace/frame/regions.h"
#include "workspace/planning/navigation_item_view.h"
#include "workspace/planning/view_title.h"
#include "workspace/sidebar/navigation_entries.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/mobile_bar_button.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kButtonGap = 4;

void pin_button(WorkspaceEdits& edits, Ui& ui, float width, NavigationItem item) {
  const WorkspaceApp& app = edits.app();
  const View view = navigation_item_view(item);
  if (mobile_bar_button(ui, width, navigation_item_icon(item), view_title(app.model, view), app.view == view))
    edits.set_view(view);
}

void mobile_bottom_bar(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  // The gap set here must be the one mobile_bar_button_width subtracts, or the four buttons would
  // no longer fill the row exactly.
  const SpacingScope spacing({kButtonGap, current_item_spacing().y});
  const float width = mobile_bar_button_width(ui.available_width());
  if (mobile_bar_button(ui, width, Icon::Menu, bilingual("Меню", "Menu"), false)) {
    // Editing may still be on from an earlier visit to the sheet; clearing it makes the menu open
    // on the full list.
    edits.menu().editing = false;
    edits.menu().sheet = MenuSheet::Sections;
  }
  const auto [first, second] = effective_mobile_pins(app.model);
  same_line(ui);
  pin_button(edits, ui, width, first);
  same_line(ui);
  pin_button(edits, ui, width, second);
  same_line(ui);
  if (!mobile_bar_button(ui, width, Icon::Add, bilingual("Добавить задачу", "Add task"), false)) return;
  // The planner adds to the day it has selected; elsewhere the editor opens for a new task with no
  // such day.
  if (app.view.kind() == ViewKind::Planner)
    edits.open_planner_entry(app.planner.selected_day);
  else
    edits.open_new_task_editor(false, std::nullopt);
}

}  // namespace

// Four buttons have three gaps: 494 points give (494 - 12) / 4 = 120.5 each. Below 12 points the
// result is held at 0 instead of going negative.
float mobile_bar_button_width(float available) { return std::max((available - 3 * kButtonGap) / 4, 0.0f); }

void show_mobile_bottom_bar(WorkspaceEdits& edits, GuiContext& /*context*/, Ui& ui, bool interactive) {
  (void)gated_row(ui, interactive, [&](Ui& row) { mobile_bottom_bar(edits, row); });
}

}  // namespace planner::workspace

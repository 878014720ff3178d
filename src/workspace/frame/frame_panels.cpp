/*
 * Chooses the window's layout from the application state and draws a panel for each region that
 * the layout fills. The state is first reduced to a few plain inputs, from which the layout is
 * computed; drawing then follows that result without deciding again what is visible. A region left
 * empty in the layout is skipped. The content callbacks capture locals by reference, so they must
 * run before the drawing function returns.
 */
#include "workspace/frame/frame_panels.h"

#include "workspace/components/workspace_edits.h"
#include "workspace/frame/panel.h"
#include "workspace/frame/quick_add_card.h"
#include "workspace/frame/regions.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// The selection is only an id and can outlast its habit. It is looked up in the plan, so a stale
// id counts as no selection.
bool habit_exists(const WorkspaceApp& app) {
  if (!app.habits.selected) return false;
  for (const Habit& habit : app.model.habits)
    if (habit.id == *app.habits.selected) return true;
  return false;
}

// The details pane's left border: a 1-point line down the whole window at the pane's edge.
void details_border(Ui& ui, const Rect& pane, Color color) {
  // The pane's clip would cut the line off at its margins, so it is widened to the whole screen
  // until this scope ends.
  ClipScope unclipped(ui.painter(), ui.screen());
  // A 1-point stroke is centred on its line: with the edge at 900, x is 900.5 and the stroke
  // covers 900 to 901.
  const float x = pixel_edges(pane).min.x + 0.5f;
  ui.painter().line({x, ui.screen().min.y}, {x, ui.screen().max.y}, Stroke{1, color});
}

}  // namespace

FrameLayout app_frame_layout(const WorkspaceApp& app, Vec2 window) {
  FrameLayoutInput input;
  input.window = window;
  input.view = app.view.kind();
  input.details_visible = app.details_visible;
  input.sidebar_expanded = app.sidebar_expanded;
  // Asked for the selected day, so an entry open on another day does not count.
  input.planner_entry_open = planner_entry_open(app, app.planner.selected_day);
  input.habit_selected = habit_exists(app);
  return frame_layout(input);
}

void show_frame_panels(WorkspaceEdits& edits, GuiContext& context, const FrameLayout& layout, bool interactive) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  UiState& state = edits.ui();
  // Painted before the panels, which would otherwise be covered by it.
  paint_window_background(palette.background);
  if (layout.bottom_bar)
    show_panel(state, "bottom-bar", *layout.bottom_bar,
               {palette.background_alt, kBottomBarMargin, kTransparent, palette.border}, interactive,
               [&](Ui& ui) { show_mobile_bottom_bar(edits, context, ui, interactive); });
  if (layout.sidebar) {
    const bool expanded = app.sidebar_expanded;
    show_panel(state, "sidebar", *layout.sidebar, {palette.background_alt, Margin{}, palette.border}, interactive,
               [&](Ui& ui) { show_sidebar(edits, context, ui, interactive, expanded); });
  }
  if (layout.planner) {
    const bool narrow = layout.planner_narrow;
    show_panel(state, "planner", *layout.planner, {palette.background, Margin{}}, interactive,
               [&](Ui& ui) { show_planner_panel(edits, context, ui, interactive, narrow); });
  }
  // The second callback draws the border separately from the content, because it runs the window's
  // full height and not just the pane's inside.
  if (layout.details_pane) {
    const Rect pane = *layout.details_pane;
    show_panel(
        state, "details", pane, {palette.surface, kDetailsPaneMargin}, interactive,
        [&](Ui& ui) { show_details_pane(edits, context, ui, interactive); },
        [&](Ui& ui) { details_border(ui, pane, palette.border); });
  }
  if (layout.habit_panel)
    show_panel(state, "habit-statistics", *layout.habit_panel,
               {state.styles.current().visuals.panel_fill, kHabitPanelMargin}, interactive,
               [&](Ui& ui) { show_habit_statistics(edits, context, ui, interactive); });
  if (layout.quick_add_strip)
    show_panel(state, "quick-add-strip", *layout.quick_add_strip, {palette.background, kQuickAddStripMargin},
               interactive, [&](Ui& ui) { show_quick_add_card(edits, context, ui, interactive); });
  // The margins come with the layout, unlike the fixed ones of the other panels.
  if (layout.central)
    show_panel(state, "central", *layout.central, {palette.background, layout.central_margins}, interactive,
               [&](Ui& ui) { show_central_view(edits, context, ui, interactive); });
}

}  // namespace planner::workspace

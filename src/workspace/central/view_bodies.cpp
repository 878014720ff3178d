/*
 * Draws what lies under the central header: the view's kind indexes a constant table of functions,
 * and the chosen one lays out its controls and scroll area and passes the drawing on to the view's
 * own show function. The lists come in ready-made through BodyInput, and a body that needs them
 * reads the member filled for its kind. Order matters inside a body, since controls drawn first
 * take room from what is measured after them.
 */
#include "workspace/central/view_bodies.h"

#include <array>
#include <cstddef>

#include "model/language.h"
#include "workspace/board/board_view.h"
#include "workspace/calendar/calendar_view.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/focus/focus_view.h"
#include "workspace/habits/habit_statistics_card.h"
#include "workspace/habits/habits_view.h"
#include "workspace/matrix/matrix_view.h"
#include "workspace/planning/view_descriptors.h"
#include "workspace/planning/view_title.h"
#include "workspace/settings/settings_view.h"
#include "workspace/task_list/task_list_view.h"
#include "workspace/timeline/timeline_view.h"
#include "workspace/upcoming/upcoming_view.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/scroll/scroll_area.h"

namespace planner::workspace {

namespace {

constexpr float kBoardButtonSpace = 6;
constexpr float kTimelineNavigationSpace = 5;
constexpr float kHabitsNavigationSpace = 8;
constexpr float kStatisticsCardBelow = 1200;
constexpr float kUnboundedHeight = 1e6f;

// Holds references, so it must not outlive the call that draws the body.
struct BodyInput {
  const View& view;
  const ViewLists& lists;
  bool interactive;
};

using ViewBody = void (*)(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput& in);

Vec2 room(const Ui& ui) { return {ui.available_width(), ui.available_height()}; }

// Fills the table slot of a view with nothing to draw here, so the lookup can call its entry
// without a null test.
void no_body(WorkspaceEdits&, GuiContext&, Ui&, const BodyInput&) {}

void task_list_view_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput& in) {
  // The plan is optional: kinds with lists of another shape leave it empty, and then nothing is
  // drawn.
  if (!in.lists.body) return;
  filling_scroll_area(ui, view_diagnostic(in.view), ScrollAxes::Vertical,
                      [&](Ui& area) { show_task_list_body(edits, context, area, *in.lists.body); });
}

void upcoming_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput& in) {
  // Dereferenced unchecked: the lists must have been built for an Upcoming view, the kind for
  // which build_view_lists sets this member.
  show_upcoming_body(edits, context, ui, *in.lists.upcoming);
}

void calendar_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput&) {
  show_calendar_body(edits, context, ui);
}

void board_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput& in) {
  const BoardLists& lists = *in.lists.board;
  Button column = plain_button(bilingual("+ Столбец", "+ Column"));
  column.fill = kTransparent;
  column.outline = false;
  if (add_button(ui, column).clicked) edits.open_new_column_dialog();
  add_space(ui, kBoardButtonSpace);
  // Read after the button and its gap, so the columns get only the height left: 600 points give
  // columns of 584.
  const float height = ui.available_height();
  filling_scroll_area(ui, "board-columns", ScrollAxes::Both, [&](Ui& area) {
    // The columns share the width inside the area, which a vertical bar (a long column)
    // takes its room from: measured outside, they would overflow into a sideways bar.
    const BoardLayout layout =
        board_layout({area.available_width(), height}, ui.style().spacing.item_spacing.x, lists.columns.size());
    show_board_body(edits, context, area, lists, layout);
  });
  board_drag_preview(edits, ui);
}

void matrix_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput& in) {
  filling_scroll_area(ui, "matrix", ScrollAxes::Vertical,
                      [&](Ui& area) { show_matrix_view(edits, context, area, in.lists.quadrants); });
}

void timeline_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput& in) {
  const WorkspaceApp& app = edits.app();
  // Two layouts from one anchor cover the same days; only the widths may differ. With 1000 points
  // outside and 986 inside, the label stays 220 and a day narrows from about 54.9 to 53.9.
  const TimelineLayout layout = timeline_layout(app.calendar.day, ui.available_width());
  show_timeline_navigation(edits, ui, layout);
  add_space(ui, kTimelineNavigationSpace);
  filling_scroll_area(ui, "timeline", ScrollAxes::Both, [&](Ui& area) {
    // The days share the width inside the area, less a vertical bar once the rows overflow.
    const TimelineLayout inside = timeline_layout(app.calendar.day, area.available_width());
    show_timeline_body(edits, context, area, inside, in.lists.tasks);
  });
}

void habits_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput& in) {
  const WorkspaceApp& app = edits.app();
  // The navigation, header and rows share this one layout, so that the day columns line up.
  const HabitsLayout layout = habits_layout(app.habits.anchor, app.today, ui.available_width());
  show_habit_navigation(edits.habits(), app.today, ui, layout);
  add_space(ui, kHabitsNavigationSpace);
  // The selection is an id that may name a habit no longer in the plan, so the model is asked too.
  const bool selected_exists = app.habits.selected && app.model.find_habit(*app.habits.selected) != nullptr;
  if (ui.screen().width() < kStatisticsCardBelow && selected_exists)
    show_habit_statistics(edits, context, ui, in.interactive);
  // Outside the scroll area, so the days stay in sight while the rows scroll.
  habit_grid_header(app, ui, layout);
  filling_scroll_area(ui, "habit-rows", ScrollAxes::Vertical,
                      [&](Ui& area) { show_habit_rows(edits, context, area, layout); });
}

void focus_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput&) {
  // Measured before the area opens, so the dial follows the room around the area, not the one
  // inside it.
  const float dial = focus_dial_size(room(ui));
  bounded_scroll_area(ui, "focus", kUnboundedHeight, [&](Ui& area) { show_focus_view(edits, context, area, dial); });
}

void settings_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BodyInput&) {
  filling_scroll_area(ui, "settings", ScrollAxes::Vertical,
                      [&](Ui& area) { show_settings_page(edits, context, area); });
}

// The kind plays no part in the lookup; it is there for the order check below.
struct BodyEntry {
  ViewKind kind;
  ViewBody body;
};

// In ViewKind order, like the descriptors.
constexpr std::array<BodyEntry, kViewKindCount> kBodies{{
    {ViewKind::Planner, no_body},
    {ViewKind::Inbox, task_list_view_body},
    {ViewKind::Today, task_list_view_body},
    {ViewKind::Upcoming, upcoming_body},
    {ViewKind::Someday, task_list_view_body},
    {ViewKind::Project, task_list_view_body},
    {ViewKind::Tag, task_list_view_body},
    {ViewKind::Search, task_list_view_body},
    {ViewKind::Calendar, calendar_body},
    {ViewKind::Board, board_body},
    {ViewKind::Matrix, matrix_body},
    {ViewKind::Timeline, timeline_body},
    {ViewKind::Habits, habits_body},
    {ViewKind::Timer, focus_body},
    {ViewKind::Archive, task_list_view_body},
    {ViewKind::Trash, task_list_view_body},
    {ViewKind::Settings, settings_body},
}};
// The lookup goes by position alone: with Board and Matrix swapped, each would run the other's
// body on lists that were not filled for it.
static_assert(in_view_kind_order(kBodies), "kBodies lists the views in ViewKind order");

}  // namespace

void show_view_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const View& view, const ViewLists& lists,
                    bool interactive) {
  kBodies[static_cast<std::size_t>(view.kind())].body(edits, context, ui, BodyInput{view, lists, interactive});
}

}  // namespace planner::workspace

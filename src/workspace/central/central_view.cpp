#include "workspace/central/central_view.h"

#include <utility>
#include <vector>

#include "base/text.h"
#include "model/language.h"
#include "workspace/central/body_containers.h"
#include "workspace/central/central_header.h"
#include "workspace/central/name_dialog_openers.h"
#include "workspace/central/view_bodies.h"
#include "workspace/central/view_lists.h"
#include "workspace/frame/regions.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/task_list/task_list_body.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/view_title.h"
#include "workspace/widgets/bounded_scroll_area.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kWideWindow = 760;
constexpr float kSearchBoxSpace = 8;
constexpr float kHeaderSpace = 14;
constexpr float kBoardButtonSpace = 6;
constexpr float kBoardButtonHeight = 30;
constexpr float kTimelineNavigationSpace = 5;
constexpr float kHabitsNavigationSpace = 8;
constexpr float kStatisticsCardBelow = 1200;
constexpr float kUnboundedHeight = 1e6f;

Vec2 room(const Ui& ui) { return {ui.available_width(), ui.available_height()}; }

void board_body(WorkspaceApp& app, GuiContext& context, Ui& ui, const BoardLists& lists) {
  Button column = plain_button(bilingual("+ Столбец", "+ Column"));
  column.fill = kTransparent;
  column.outline = false;
  if (add_button(ui, column).clicked) open_new_column_dialog(app);
  add_space(ui, kBoardButtonSpace);
  const BoardLayout layout = board_layout(room(ui), ui.style().spacing.item_spacing.x, lists.columns.size());
  filling_scroll_area(ui, "board-columns", ScrollAxes::Both,
                      [&](Ui& area) { show_board_body(app, context, area, lists, layout); });
  board_drag_preview(app, ui, lists.tasks);
}

void habits_body(WorkspaceApp& app, GuiContext& context, Ui& ui, bool interactive) {
  const HabitsLayout layout = habits_layout(app.habits_anchor, app.today, ui.available_width());
  show_habit_navigation(app, ui, layout);
  add_space(ui, kHabitsNavigationSpace);
  const bool selected_exists = app.selected_habit && app.model.find_habit(*app.selected_habit) != nullptr;
  if (ui.screen().width() < kStatisticsCardBelow && selected_exists)
    show_habit_statistics(app, context, ui, interactive);
  habit_grid_header(app, ui, layout);
  filling_scroll_area(ui, "habit-rows", ScrollAxes::Vertical,
                      [&](Ui& area) { show_habit_rows(app, context, area, layout); });
}

void view_body(WorkspaceApp& app, GuiContext& context, Ui& ui, const View& view, const ViewLists& lists,
               bool interactive) {
  if (lists.body) {
    filling_scroll_area(ui, view_diagnostic(view), ScrollAxes::Vertical,
                        [&](Ui& area) { show_task_list_body(app, context, area, *lists.body); });
    return;
  }
  switch (view.kind()) {
    case ViewKind::Upcoming:
      show_upcoming_body(app, context, ui, *lists.upcoming);
      break;
    case ViewKind::Calendar:
      show_calendar_body(app, context, ui);
      break;
    case ViewKind::Board:
      board_body(app, context, ui, *lists.board);
      break;
    case ViewKind::Matrix:
      filling_scroll_area(ui, "matrix", ScrollAxes::Vertical,
                          [&](Ui& area) { show_matrix_view(app, context, area, lists.quadrants); });
      break;
    case ViewKind::Timeline: {
      const TimelineLayout layout = timeline_layout(app.calendar_day, ui.available_width());
      show_timeline_navigation(app, ui, layout);
      add_space(ui, kTimelineNavigationSpace);
      filling_scroll_area(ui, "timeline", ScrollAxes::Both,
                          [&](Ui& area) { show_timeline_body(app, context, area, layout, lists.tasks); });
      break;
    }
    case ViewKind::Habits:
      habits_body(app, context, ui, interactive);
      break;
    case ViewKind::Timer: {
      const float dial = focus_dial_size(room(ui));
      bounded_scroll_area(ui, "focus", kUnboundedHeight, [&](Ui& area) { show_focus_view(app, context, area, dial); });
      break;
    }
    case ViewKind::Settings:
      filling_scroll_area(ui, "settings", ScrollAxes::Vertical,
                          [&](Ui& area) { show_settings_page(app, context, area); });
      break;
    default:
      break;
  }
}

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
  view_body(app, context, ui, view, *lists, interactive);
}

}  // namespace planner::workspace

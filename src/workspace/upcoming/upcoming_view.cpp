#include "workspace/upcoming/upcoming_view.h"

#include "model/language.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/task_drag_preview.h"
#include "workspace/components/upcoming_day_group.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/day_labels.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/measured_row.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/edge_autoscroll.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr std::size_t kStripDays = 6;
constexpr float kStripSpace = 5;
constexpr float kSeparatorSpace = 3;
constexpr float kListSpace = 8;

}  // namespace

std::vector<UpcomingStripButton> upcoming_strip_buttons(const UpcomingDays& days, Date today) {
  std::vector<UpcomingStripButton> buttons;
  const auto names = weekday_short_name();
  for (const auto& [date, tasks] : days) {
    if (buttons.size() == kStripDays) break;
    UpcomingStripButton button;
    button.date = date;
    if (date == today) {
      button.label = bilingual("Сегодня", "Today");
    } else {
      button.label = std::string(names[date.weekday()]) + " " + std::to_string(date.day());
      if (!tasks.empty()) button.label += " \u2022";
    }
    button.hover = std::to_string(date.day()) + " " + month_name_genitive(date.month());
    buttons.push_back(std::move(button));
  }
  return buttons;
}

void upcoming_day_strip(WorkspaceEdits& edits, Ui& ui, const UpcomingDays& days, std::optional<Date>& selected) {
  const WorkspaceApp& app = edits.app();
  MeasuredWrappingRow row(ui, "upcoming-strip");
  for (const UpcomingStripButton& button : upcoming_strip_buttons(days, app.today))
    row.item([&](Ui& item) {
      Response r = add_button(item, plain_button(button.label));
      hover_text_tooltip(item, r, button.hover);
      if (r.clicked) selected = button.date;
      (void)drop_task_on_day(edits, item, r, button.date);
    });
}

void upcoming_day_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const UpcomingDays& days,
                       std::optional<Date> selected) {
  for (const auto& [date, tasks] : days) upcoming_day_group(edits, ui, date, tasks, selected);
  if (DragAndDrop::peek<TaskDrag>()) drag_edge_autoscroll(ui, context);
}

void show_upcoming_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const UpcomingAgenda& agenda) {
  const WorkspaceApp& app = edits.app();
  const UpcomingDays& days = agenda.days;
  std::optional<Date> selected;
  upcoming_day_strip(edits, ui, days, selected);
  add_space(ui, kStripSpace + kSeparatorSpace);
  themed_separator(ui);
  add_space(ui, kSeparatorSpace + kListSpace);
  filling_scroll_area(ui, "upcoming-days", ScrollAxes::Vertical,
                      [&](Ui& area) { upcoming_day_list(edits, context, area, days, selected); });
  task_drag_preview(app, ui);
}

}  // namespace planner::workspace

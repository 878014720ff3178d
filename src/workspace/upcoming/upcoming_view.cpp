/*
 * Draws the day strip and the day list from one map of days. A click in the strip takes effect in
 * the same frame: show_upcoming_body starts with an empty selection, the strip fills it, and the
 * list drawn afterwards hands it to the day groups. Nothing here keeps the selection for the next
 * frame, so the strip has to run before the list. Task changes made by drops go through
 * WorkspaceEdits.
 */
#include "workspace/upcoming/upcoming_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/language.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/task_drag_preview.h"
#include "workspace/components/upcoming_day_group.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/day_labels.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/edge_autoscroll.h"
#include "workspace/widgets/scroll/grid_scroll_area.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/scroll/scroll_bar_look.h"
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
    // Counts map entries, not dates: the map has to begin with the six days of the strip, and a
    // shorter map simply gives fewer buttons.
    if (buttons.size() == kStripDays) break;
    UpcomingStripButton button;
    button.date = date;
    // Today keeps its plain label even when it has tasks; the bullet is added only to the other
    // days.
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

// For widths 40, 50 and 60 with a gap of 8 the row is 150 + 16 = 166 wide: 160 available adds the
// bar's width to the height, while exactly 166 does not.
float upcoming_strip_height(std::span<const Vec2> button_sizes, float gap, float available_width, float bar_width) {
  float width = 0;
  float height = 0;
  for (const Vec2 size : button_sizes) {
    width += size.x;
    height = std::max(height, size.y);
  }
  // The guard matters because size() is unsigned: with no buttons, size() - 1 would wrap to a huge
  // count.
  if (!button_sizes.empty()) width += gap * static_cast<float>(button_sizes.size() - 1);
  return width > available_width ? height + bar_width : height;
}

void upcoming_day_strip(WorkspaceEdits& edits, Ui& ui, const UpcomingDays& days, std::optional<Date>& selected) {
  const WorkspaceApp& app = edits.app();
  std::vector<Button> looks;
  std::vector<Vec2> sizes;
  const std::vector<UpcomingStripButton> buttons = upcoming_strip_buttons(days, app.today);
  for (const UpcomingStripButton& button : buttons) {
    // Whole points wide, so that the toolkit's whole-point content width takes in the last
    // button when the row is scrolled to its end.
    Button look = plain_button(button.label);
    // The size is measured again after the minimum is set, so the height is worked out from the
    // widths that are drawn: a natural width of 40.3 counts as 41.
    look.min_size.x = std::ceil(button_size(ui, look).x);
    sizes.push_back(button_size(ui, look));
    looks.push_back(std::move(look));
  }
  GridScrollArea area;
  area.name = "upcoming-strip";
  // At least one point, so that a panel with no room left still gives the area a positive width.
  const float room = std::max(ui.available_width(), 1.0f);
  area.size = {room,
               upcoming_strip_height(sizes, ui.style().spacing.item_spacing.x, room, solid_scroll_bar_look().width)};
  area.horizontal = true;
  area.thin_bar = true;
  grid_scroll_area(ui, area, [&](Ui& strip) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (i != 0) same_line(strip);
      Response r = add_button(strip, looks[i]);
      hover_text_tooltip(strip, r, buttons[i].hover);
      // Written straight into the caller's variable; without a click it keeps the value it came
      // with.
      if (r.clicked) selected = buttons[i].date;
      (void)drop_task_on_day(edits, strip, r, buttons[i].date);
    }
  });
}

void upcoming_day_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const UpcomingDays& days,
                       std::optional<Date> selected) {
  for (const auto& [date, tasks] : days) upcoming_day_group(edits, ui, date, tasks, selected);
  // Autoscroll runs only while the drag carries a TaskDrag, so other drags leave the list still.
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

#include "workspace/planner/planner_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/language.h"
#include "workspace/components/conflict_banner.h"
#include "workspace/components/narrow_day_navigation.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/task_drag_preview.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planner/mobile/narrow_planner.h"
#include "workspace/planner/planner_day_list.h"
#include "workspace/planner/planner_days.h"
#include "workspace/planner/planner_header.h"
#include "workspace/planning/day_labels.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/fonts.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/scroll/scroll_bar_look.h"
#include "workspace/widgets/scroll/sideways_strip.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/workload_bar.h"

namespace planner::workspace {

namespace {

constexpr float kColumnFoot = 26;
constexpr float kCardMargin = 12;
// The card's border takes its point on each side, within the column's 300: 274 inside.
constexpr float kCardStroke = 1;
constexpr float kHeadingSize = 20;

// The strip's bar floats over the columns' feet: 7 points at rest, 10 with the pointer on it,
// track and handle in the foreground colour.
FloatingBarLook strip_bar_look() {
  FloatingBarLook look;
  look.bar.width = 10;
  look.bar.min_handle = 12;
  look.bar.track = {0, 0.4f, 0.7f};
  look.bar.handle = {0.55f, 0.7f, 1.0f};
  look.bar.foreground = true;
  look.rest_width = 7;
  return look;
}

void week_column(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Date day, const std::vector<Task>& tasks,
                 std::uint64_t available, float height, const Palette& palette) {
  const WorkspaceApp& app = edits.app();
  IdScope scope(static_cast<std::uint64_t>(day.days_since_epoch()));
  // On whole pixels, so that the card's 1-point border is one crisp line.
  set_cursor(ui, {std::round(ui.cursor().x), std::round(ui.cursor().y)});
  const Rect region = fixed_width_column(ui, kPlannerColumnWidth, height + kColumnFoot, [&](Ui& column) {
    FrameStyle card;
    card.fill = palette.surface;
    card.radius = 10;
    card.inner = Margin::same(kCardMargin + kCardStroke);
    const Rect drawn = framed(column, card, [&](Ui& inside) {
      fill_available_width(inside);
      const float top = inside.cursor().y;
      show_planner_day_column(edits, context, inside, day, tasks, available, height);
      const float used = inside.cursor().y - top;
      if (used < height) add_space(inside, height - used);
    });
    // The border over the card's edge pixels, where the toolkit centres a 1-point line.
    column.painter().rect(drawn, card.radius, Stroke{1, day == app.today ? palette.accent : palette.border});
  });
  // Also where the day's list scrolls in an area of its own.
  (void)drop_task_on_day(edits, ui, region_target(ui, region), day);
}

void week_strip(WorkspaceEdits& edits, GuiContext& context, Ui& ui, std::uint64_t available, bool week_changed) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  const Date first = app.planner.selected_day;
  const auto buckets = planner_day_buckets(app.model, app.today, first);
  const std::string name = "planner-strip-" + first.to_string();
  // The horizontal wheel, and Shift with the vertical one, move the strip; the vertical
  // wheel alone goes on to the day list under the pointer. The toolkit's bar would take
  // room under the columns, so the strip draws its own over them.
  sideways_strip(ui, name, week_changed, [&](Ui& strip) {
    FloatingScrollBar bar(strip, strip_bar_look());
    FrameStyle content;
    // The columns reach the strip's bottom edge; its 18-point bottom margin would lie below
    // it, where the strip does not scroll, so it is left out.
    content.inner = Margin{14, 14, 6, 0};
    (void)framed(strip, content, [&](Ui& row) {
      const float height = std::floor(std::max(row.available_height() - kColumnFoot, 0.0f));
      SpacingScope spacing({kPlannerColumnGap, row.style().spacing.item_spacing.y});
      for (int i = 0; i < kPlannerDays; ++i) {
        const std::optional<Date> day = first.plus_days(i);
        if (!day) break;
        if (i > 0) same_line(row, kPlannerColumnGap);
        week_column(edits, context, row, *day, buckets[static_cast<std::size_t>(i)], available, height, palette);
      }
    });
    bar.paint();
  });
}

}  // namespace

void show_planner_day_heading(Ui& ui, const char* weekday, Color muted, Color accent, Date day, Date today) {
  const float row_height = std::max(ui.style().spacing.interact_min_height, 30.0f);
  const float top = ui.cursor().y;
  const float left = ui.cursor().x;
  const float width = ui.available_width();
  const TextRun name = ui.layout(weekday, planner_heading_font(kHeadingSize), 1e6f, TextBreak::Anywhere);
  const TextRun date = ui.layout(short_date_label(day), ui.style().font(TextStyle::Body), 1e6f, TextBreak::Anywhere);
  const Response row = ui.allocate({width, row_height}, Sense::Hover);
  const Palette palette = read_palette();
  ui.painter().text({left, top + (row_height - name.size.y) / 2}, name, palette.text);
  const float gap = ui.style().spacing.item_spacing.x;
  ui.painter().text({left + name.size.x + gap, top + (row_height - date.size.y) / 2}, date, muted);
  if (day != today) return;
  const float badge_width =
      ui.layout(bilingual("Сегодня", "Today"), proportional_font(12), 1e6f, TextBreak::Anywhere).size.x + 12;
  const Vec2 after = ui.cursor();
  set_cursor(ui, {row.rect.max.x - badge_width, top + (row_height - 20) / 2});
  today_badge(ui, accent);
  set_cursor(ui, after);
}

void show_planner_day_column(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Date day,
                             const std::vector<Task>& tasks, std::uint64_t available, float height) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  const float top = ui.cursor().y;
  const Color muted = mix_color(palette.text, palette.background, 0.3f);
  show_planner_day_heading(ui, weekday_short_name()[day.weekday()], muted, palette.accent, day, app.today);
  add_space(ui, 5);
  workload_bar(ui, planned_minutes(tasks), available);
  add_space(ui, 10);
  bounded_scroll_area(ui, "planner-day-list", std::max(top + height - ui.cursor().y, 1.0f),
                      [&](Ui& list) { planner_day_list(edits, context, list, tasks, day, muted); });
}

void show_planner_panel(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive, bool narrow) {
  const WorkspaceApp& app = edits.app();
  // The frame draws the region disabled while it is not interactive.
  (void)interactive;
  const bool week_changed = planner_header_frame(edits, context, ui, narrow);
  conflict_banner_row(edits, ui);
  const std::uint64_t available = available_minutes(app.model.work_start, app.model.work_end);
  if (narrow) {
    show_narrow_planner(edits, context, ui, available);
    return;
  }
  week_strip(edits, context, ui, available, week_changed);
  task_drag_preview(app, ui);
}

}  // namespace planner::workspace

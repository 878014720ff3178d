/*
 * Draws the day plan card and turns clicks and drops into at most one DayPlanAction per frame.
 * day_plan_section takes today's schedule from the cache, draws the summary, and while unfolded
 * calls day_plan_view, which paints the strip and then the row sections. Reports travel upward as
 * return values or through a shared optional, where a later report replaces an earlier one. The
 * action is applied after drawing has finished, because applying it can empty the cache that the
 * schedule reference points into.
 */
#include "workspace/task_list/day_plan_card.h"

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/disclosure_row.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/pointer_position.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/separator.h"

namespace planner::workspace {

namespace {

// The room a row keeps free at its right is computed from these widths before any button is laid
// out.
constexpr float kArrowButtonWidth = 34;
constexpr float kUnpinRoom = 110;
constexpr float kMinTitleWidth = 32;
constexpr float kLegendCell = 10;

Color block_fill(const Palette& palette, BlockFill fill) {
  switch (fill) {
    case BlockFill::Overlap:
      return palette.danger;
    case BlockFill::Fixed:
      return palette.accent;
    case BlockFill::Suggested:
      break;
  }
  return palette.info;
}

// A tick from 21 points below the strip's top to `bottom`, its label's bottom edge 17 points
// below the top, placed by the alignment.
void paint_tick(Ui& ui, const StripTick& tick, float top, float bottom, Color tick_color, Color label_color) {
  // The huge width limit keeps the label on one row, so its bottom edge can be placed from its
  // height alone.
  Painter& painter = ui.painter();
  painter.line({tick.x, top + 21}, {tick.x, bottom}, Stroke{1, tick_color});
  const TextRun run = ui.layout(tick.label, proportional_font(11), 1e6f, TextBreak::Anywhere);
  float x = tick.x;
  if (tick.align == TickAlign::Centre) x -= run.size.x / 2;
  if (tick.align == TickAlign::Right) x -= run.size.x;
  painter.text({x, top + 17 - run.size.y}, run, label_color);
}

void paint_block(Ui& ui, const Plan& plan, const DayPlanSchedule& schedule, const StripBlock& block,
                 const Palette& palette) {
  Painter& painter = ui.painter();
  const Color fill = block_fill(palette, block.fill);
  painter.filled_rect(block.rect, 2, fill);
  // The layout leaves title_room empty when the block is too narrow for any text beside its
  // insets.
  if (!block.title_room) return;
  const Task* task = find_schedule_task(plan, schedule, block.task);
  if (task == nullptr) return;
  const TextRun title = ui.layout(task->title, proportional_font(11), *block.title_room, TextBreak::Anywhere);
  // A title that still measures wider than its room is left out; the row in the list below shows
  // it anyway.
  if (title.rows == 0 || title.size.x > *block.title_room) return;
  const Rect lane = block.rect;
  // Intersecting with the clip already in force keeps the title from appearing outside the area
  // the card itself may paint in.
  const Rect clip = Rect{{lane.min.x + 3, lane.min.y}, {lane.max.x - 3, lane.max.y}}.intersect(painter.clip());
  ClipScope scope(painter, clip);
  painter.text({lane.min.x + 3, lane.center().y - title.size.y / 2}, title, readable_on(fill));
}

// A drop of a day plan row on the strip: the preview while it hovers, SetTime on release.
std::optional<DayPlanAction> strip_drop(Ui& ui, const Response& strip, const DayPlanStrip& layout, Date date,
                                        const Palette& palette) {
  // The payload is only peeked at while the pointer hovers, so the preview can be redrawn on the
  // next frame; drop_target decides at the end whether the row was released here.
  if (!strip.pointer_over) return std::nullopt;
  const std::optional<DayPlanDragPayload> payload = DragAndDrop::peek<DayPlanDragPayload>();
  const std::optional<Vec2> pointer = pointer_position();
  // A payload of another day gets neither a preview nor a drop, since its row was drawn from a
  // different schedule.
  if (!payload || payload->date != date || !pointer) return std::nullopt;
  const float left = strip.rect.min.x;
  const float right = strip.rect.max.x;
  const std::int64_t minute = strip_drop_minute(layout.range, left, right, pointer->x);
  show_dragging_cursor();
  Painter& painter = ui.painter();
  // The line stands at the rounded minute rather than under the pointer, so the preview shows
  // exactly the time a release would set.
  const float x = minute_x(layout.range, left, right, minute);
  painter.line({x, strip.rect.min.y + 23}, {x, strip.rect.max.y}, Stroke{2, palette.text});
  const TextRun label =
      ui.layout(minute_label(minute), FontChoice{FontFamily::Monospace, 12}, 1e6f, TextBreak::Anywhere);
  // Keeps the label's centre 25 points inside the strip: on a strip from 0 to 800, a line at 10
  // has its label centred at 25. On a strip narrower than 50 points right - 25 would fall below
  // left + 25, and the inner max keeps the bounds in the order std::clamp requires.
  const float centre = std::clamp(x, left + 25, std::max(right - 25, left + 25));
  painter.text({centre - label.size.x / 2, strip.rect.min.y - 2 - label.size.y}, label, palette.text);
  if (!drop_target<DayPlanDragPayload>(strip)) return std::nullopt;
  // strip_drop_minute goes no further than minute 1439, so this is at most 86340 seconds, still a
  // time within the day.
  const auto seconds = static_cast<std::uint32_t>(minute * 60);
  return DayPlanAction{DayPlanAction::SetTime{payload->task, TimeOfDay::from_seconds(seconds)}};
}

void legend_entry(Ui& ui, Color dot, const char* text, const Palette& palette) {
  const Response cell = ui.allocate({kLegendCell, kLegendCell}, Sense::Hover);
  ui.painter().disc(cell.rect.center(), 3, dot);
  same_line(ui);
  (void)text_label(ui, text, ui.style().font(TextStyle::Body), palette.text_secondary);
}

void row_section(Ui& ui, const char* title, const std::vector<DayPlanRow>& rows, Date date,
                 std::optional<DayPlanAction>& action) {
  // Without rows the heading and separator are left out too, so an empty list takes no space.
  if (rows.empty()) return;
  add_space(ui, 4);
  themed_separator(ui);
  (void)strong_label(ui, title, ui.style().font(TextStyle::Body));
  for (const DayPlanRow& row : rows)
    with_id_scope(ui, "day-plan-task", row.task, [&](Ui& inner) {
      // A row that reports nothing must not erase what an earlier row or the strip reported, so
      // the result is assigned only when there is one.
      if (std::optional<DayPlanAction> reported = day_plan_row(inner, row, date)) action = std::move(reported);
    });
}

}  // namespace

const DayPlanSchedule& today_day_schedule(DayPlanState& card, const Plan& plan, Date today) {
  // The date is all that is compared here. Changes to the plan are picked up because replacing the
  // visible model or submitting an edit empties the cache. The returned reference points into that
  // cache and must not be used after either of them.
  if (!card.schedule_cache || card.schedule_cache->plan.date != today)
    card.schedule_cache = build_day_schedule(plan, today);
  return *card.schedule_cache;
}

void day_plan_summary(Ui& ui, const DayPlanSchedule& schedule) {
  const Palette palette = read_palette();
  const FontChoice body = ui.style().font(TextStyle::Body);
  (void)text_label(ui, work_hours_text(schedule.plan), body, palette.text);
  (void)text_label(ui, busy_text(schedule.plan), body, palette.text_secondary);
  same_line(ui);
  (void)text_label(ui, free_text(schedule.plan), body, palette.text_secondary);
  if (schedule.plan.overload_minutes != 0) {
    same_line(ui);
    (void)text_label(ui, overload_text(schedule.plan), body, palette.danger);
  }
}

std::optional<DayPlanAction> day_plan_row(Ui& ui, const DayPlanRow& row, Date date) {
  const Palette palette = read_palette();
  std::optional<DayPlanAction> action;
  const float spacing = ui.style().spacing.item_spacing.x;
  float reserved = 0;
  // Buttons follow the title on the same line, so their room is taken off first. With a spacing of
  // 8 the two arrows reserve 2 * (34 + 8) = 84 points, which leaves 716 of 800 for the title. The
  // row has either arrows or "Unpin", never both, and the minimum keeps the width positive in a
  // very narrow card.
  if (row.position)
    reserved = 2 * (kArrowButtonWidth + spacing);
  else if (row.movable && row.has_time)
    reserved = kUnpinRoom;
  const float title_width = std::max(ui.available_width() - reserved, kMinTitleWidth);

  (void)fixed_width_column(ui, title_width, 0, [&](Ui& column) {
    const FontChoice font = column.style().font(TextStyle::Body);
    const TextRun title = column.layout(row.title, font, title_width, TextBreak::Anywhere);
    // Only a movable row's title opens and drags its task; any other is a label with its tooltip.
    Response r = column.allocate({title.size.x, std::max(title.size.y, column.metrics(font).row_height)},
                                 row.movable ? Sense::Click : Sense::Hover);
    column.painter().text(r.rect.min, title, palette.text);
    column.report(r, row.movable ? AccessRole::Button : AccessRole::Label, row.title);
    // A fixed row gets neither a drag source nor a click action, which matches
    // apply_day_plan_action refusing to change its time.
    if (row.movable) {
      (void)drag_source(column, r, DayPlanDragPayload{row.task, date});
      if (r.clicked) action = DayPlanAction{DayPlanAction::Open{row.task}};
    }
    hover_text_tooltip(column, r, row.title);
    if (!row.detail.empty())
      (void)text_label(column, row.detail, proportional_font(12),
                       row.warning ? palette.danger : palette.text_secondary);
  });

  if (row.position) {
    const auto [index, count] = *row.position;
    // Both buttons share this code; `to` is the position the task would move to in the schedule's
    // flexible list.
    const auto arrow = [&](const char* text, const char* tip, bool enabled, std::size_t to) {
      same_line(ui);
      gated_scope(ui, enabled, [&](Ui& scope) {
        Button button = plain_button(text);
        button.min_size = {kArrowButtonWidth, button.min_size.y};
        Response r = add_button(scope, button);
        hover_text_tooltip(scope, r, tip);
        if (r.clicked && enabled) action = DayPlanAction{DayPlanAction::MoveInDayOrder{index, to}};
      });
    };
    // At index 0 the target index - 1 wraps around to a huge number. It is never reported, because
    // the button is disabled there and the click is checked against `enabled` as well.
    arrow("\u2191", bilingual("Выше в порядке дня", "Move earlier in day order"), index > 0, index - 1);
    arrow("\u2193", bilingual("Ниже в порядке дня", "Move later in day order"), index + 1 < count, index + 1);
  } else if (row.movable && row.has_time) {
    same_line(ui);
    if (add_button(ui, plain_button(bilingual("Открепить", "Unpin"))).clicked)
      action = DayPlanAction{DayPlanAction::SetTime{row.task, std::nullopt}};
  }
  return action;
}

std::optional<DayPlanAction> day_plan_view(Ui& ui, const Plan& plan, const DayPlanSchedule& schedule) {
  const Palette palette = read_palette();
  Painter& painter = ui.painter();
  std::optional<DayPlanAction> action;

  const Response strip = ui.allocate({std::max(ui.available_width(), 1.0f), kDayPlanStripHeight}, Sense::Hover);
  // The layout is computed from the rectangle just allocated, so the painted shapes and the drop
  // position share the same coordinates.
  const DayPlanStrip layout = day_plan_strip(schedule.plan, strip.rect);
  // Painted from back to front: track, working hours, ticks, blocks, markers, and last the drop
  // preview, which has to stay visible above them all.
  painter.filled_rect(layout.track, 4, palette.input_background);
  painter.filled_rect(layout.band, 4, mix_color(palette.background, palette.text, 0.065f));
  const Color tick_color = mix_color(palette.background, palette.text, 0.18f);
  const Color label_color = mix_color(palette.text, palette.background, 0.30f);
  for (const StripTick& tick : layout.ticks)
    paint_tick(ui, tick, strip.rect.min.y, strip.rect.min.y + 60, tick_color, label_color);
  for (const StripBlock& block : layout.blocks) paint_block(ui, plan, schedule, block, palette);
  for (const StripMarker& marker : layout.markers)
    painter.line({marker.x, marker.top}, {marker.x, marker.bottom}, Stroke{2, palette.warning});
  // Rows drawn further down may still replace this action with their own.
  action = strip_drop(ui, strip, layout, schedule.plan.date, palette);

  if (layout.legend) {
    legend_entry(ui, palette.accent, bilingual("Закреплено", "Fixed"), palette);
    same_line(ui);
    legend_entry(ui, palette.info, bilingual("Предложено", "Suggested"), palette);
  }
  const DayPlanLists lists = day_plan_lists(plan, schedule);
  if (lists.hint)
    (void)wrapped_label(ui,
                        bilingual("Перетащите задачу на шкалу или нажмите на неё, чтобы ввести время.",
                                  "Drag an entry onto the timeline, or click it to enter a time."),
                        ui.style().font(TextStyle::Body), palette.text_secondary);
  // Rows carry the schedule's date, not the clock's, into their drag payload; strip_drop compares
  // it with the date of the schedule shown at the time of the drop.
  const Date date = schedule.plan.date;
  row_section(ui, bilingual("Записи со временем", "Timed entries"), lists.timed, date, action);
  row_section(ui, bilingual("Гибкие задачи", "Flexible tasks"), lists.flexible, date, action);
  row_section(ui, bilingual("Без оценки", "No estimate"), lists.unestimated, date, action);
  return action;
}

void day_plan_section(WorkspaceEdits& edits, GuiContext& /*context*/, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  DayPlanState& card = edits.day_plan();
  const DayPlanSchedule& schedule = today_day_schedule(card, app.model, app.today);
  const Disclosure chevron = card.open ? Disclosure::Expanded : Disclosure::Collapsed;
  // The chevron still shows the state from before the click, while the code below already follows
  // the new one.
  if (section_disclosure_row(ui, bilingual("План дня", "Day plan"), std::nullopt, chevron, palette.text, false).clicked)
    card.open = !card.open;
  day_plan_summary(ui, schedule);
  if (!card.open) return;
  // The view only reports, so the whole frame is drawn from one unchanged plan.
  const std::optional<DayPlanAction> action = day_plan_view(ui, app.model, schedule);
  if (!action) return;
  // Applying the action may empty the cache the schedule lives in.
  const DayPlanSchedule kept = schedule;
  apply_day_plan_action(edits, kept, *action);
}

}  // namespace planner::workspace

/*
 * Draws the focus view from top to bottom in one pass, out of a panel value computed once from the
 * app. Each item's width is worked out before it is placed, because centring moves the cursor
 * first and the item is then drawn there. The task choice, Start or Pause and Reset go back
 * through the edits object. The panel is taken before those edits, so a change made here reaches
 * its texts in a later frame.
 */
#include "workspace/focus/focus_view.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/components/focus_controls.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/ring_points.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

namespace {

constexpr float kPickerMaxWidth = 320;
constexpr float kPickerHeight = 30;
constexpr float kPickerSpace = 20;
constexpr float kRingInset = 10;
constexpr float kRingStroke = 7;
constexpr float kTimeSize = 64;
constexpr float kTimeRise = 9;
constexpr float kPhaseSize = 16;
constexpr float kPhaseDrop = 39;
constexpr float kRingSpace = 12;

// Moves the cursor so that an item `width` wide is centred in the region.
void centre_next(Ui& ui, float width, float region_left, float region_width) {
  // An item wider than the region starts at its left edge and not to the left of it. For example,
  // 320 in a region 900 wide leaves 290 on each side.
  set_cursor(ui, {region_left + std::max(0.0f, (region_width - width) / 2), ui.cursor().y});
}

void centred_text(Ui& ui, Vec2 centre, std::string_view text, float size, Color color) {
  // The huge wrap width keeps the text from being broken to fit, so the run's size is its natural
  // size and half of it gives the offset from the centre.
  const TextRun run = ui.layout(text, proportional_font(size), 1e9f, TextBreak::Anywhere);
  ui.painter().text({centre.x - run.size.x / 2, centre.y - run.size.y / 2}, run, color);
}

void focus_ring(Ui& ui, const FocusPanel& panel, float size) {
  const Palette palette = read_palette();
  const Response square = ui.allocate({size, size}, Sense::Hover);
  const Vec2 c = square.rect.center();
  // The inset leaves room for the stroke inside the square: a size of 280 gives a radius of 130,
  // and even with the full stroke of 7 outside it the ring ends at 137, short of the 140 edge.
  const float r = size / 2 - kRingInset;
  Painter& painter = ui.painter();
  painter.circle(c, r, Stroke{kRingStroke, palette.fill_subtle});
  const std::vector<Vec2> arc = timer_ring_points(panel.ring_fraction, c, r);
  // The full circle is already drawn beneath, so with no arc points the ring still shows as an
  // empty track.
  if (!arc.empty()) painter.polyline(arc, Stroke{kRingStroke, palette.accent});
  centred_text(ui, {c.x, c.y - kTimeRise}, panel.time_text, kTimeSize, palette.text);
  centred_text(ui, {c.x, c.y + kPhaseDrop}, panel.phase_text, kPhaseSize, palette.text_secondary);
}

}  // namespace

void show_focus_view(WorkspaceEdits& edits, GuiContext& context, Ui& ui, float dial_size) {
  const WorkspaceApp& app = edits.app();
  const FocusPanel panel = focus_panel(app);
  // Left edge and width are read once, before any item moves the cursor, so that every row is
  // centred in the same region.
  const float left = ui.cursor().x;
  const float width = ui.available_width();

  const float picker_width = std::min(width, kPickerMaxWidth);
  centre_next(ui, picker_width, left, width);
  // Starts as the current task, so in a frame without a pick the call after the list hands back
  // the same task.
  std::optional<RecordId> chosen = app.timer_task;
  (void)drop_down(ui, "timer-task", panel.task_picker->text, picker_width,
                  [&](Ui& list) { (void)picker_list(list, panel.task_picker->entries, chosen); });
  edits.set_focus_task(chosen);
  add_space(ui, kPickerSpace);

  centre_next(ui, dial_size, left, width);
  focus_ring(ui, panel, dial_size);
  add_space(ui, kRingSpace);

  const Button start = primary_button(panel.start_text);
  // Predicts the width the button will take: its text in the button font plus padding on both
  // sides. It has to follow the font and padding the button is drawn with, or the button sits off
  // centre.
  const float start_width =
      ui.layout(panel.start_text, ui.style().font(TextStyle::Button), 1e9f, TextBreak::Anywhere).size.x +
      2 * ui.style().spacing.button_padding.x;
  centre_next(ui, start_width, left, width);
  if (add_button(ui, start).clicked) {
    edits.start_or_pause_focus_timer(context.frame_time());
    // Asks for another frame, so the changed timer is drawn without waiting for further input.
    context.request_repaint();
  }
  Button reset = plain_button(bilingual("Сбросить", "Reset"));
  const float reset_width =
      ui.layout(reset.text, ui.style().font(TextStyle::Button), 1e9f, TextBreak::Anywhere).size.x +
      2 * ui.style().spacing.button_padding.x;
  centre_next(ui, reset_width, left, width);
  if (add_button(ui, reset).clicked) edits.reset_focus_timer();

  const Palette palette = read_palette();
  const float label_width =
      ui.layout(panel.completed_text, ui.style().font(TextStyle::Body), 1e9f, TextBreak::Anywhere).size.x;
  centre_next(ui, label_width, left, width);
  (void)text_label(ui, panel.completed_text, ui.style().font(TextStyle::Body), palette.text_secondary);
}

}  // namespace planner::workspace

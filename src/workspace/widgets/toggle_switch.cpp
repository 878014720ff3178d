/*
 * Draws a settings row and flips the caller's flag when the row is clicked. The whole row is the
 * click target; the track and knob are only painted, at places computed from the row's rectangle
 * by two functions that keep no state. The flag changes before it is reported and painted, so the
 * new state shows in the frame of the click.
 */
#include "workspace/widgets/toggle_switch.h"

#include <algorithm>
#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/accessibility.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr Vec2 kTrackSize{36, 20};
constexpr float kTrackInset = 8;
constexpr float kKnobRadius = 6.5f;
constexpr float kKnobTravel = 8;
constexpr float kLabelInset = 8;
constexpr float kLabelSize = 14;
constexpr float kRadius = 6;

}  // namespace

// A row from (0, 0) to (300, 38) gives a track from (256, 9) to (292, 29).
Rect toggle_track(const Rect& row) {
  const float right = row.max.x - kTrackInset;
  const float top = row.center().y - kTrackSize.y / 2;
  return {{right - kTrackSize.x, top}, {right, top + kTrackSize.y}};
}

Vec2 toggle_knob_center(const Rect& track, bool on) {
  const Vec2 center = track.center();
  return {center.x + (on ? kKnobTravel : -kKnobTravel), center.y};
}

Response labeled_toggle_switch(Ui& ui, std::string_view label, bool& on, float height) {
  Response row = ui.allocate({std::max(ui.available_width(), 1.0f), height}, Sense::Click);
  if (row.clicked) on = !on;
  ui.report(row, AccessRole::CheckBox, std::string(label), on);

  const Palette palette = read_palette();
  Painter& painter = ui.painter();
  if (row.hovered) painter.filled_rect(row.rect, kRadius, palette.fill_subtle);
  if (row.focused) paint_focus_ring(painter, row.rect.shrink(1), palette.accent);
  // The width is practically unlimited, so a long label is not shortened to make room for the
  // switch.
  const TextRun run = ui.layout(label, proportional_font(kLabelSize), 1e9f, TextBreak::Anywhere);
  painter.text({row.rect.min.x + kLabelInset, row.rect.center().y - run.size.y / 2}, run, palette.text);

  const Rect track = toggle_track(row.rect);
  if (on) {
    // A radius of half the height rounds the ends into half circles.
    painter.filled_rect(track, track.height() / 2, palette.accent);
  } else {
    painter.filled_rect(track, track.height() / 2, palette.input_background);
    painter.rect(track, track.height() / 2, Stroke{1, palette.border});
  }
  painter.disc(toggle_knob_center(track, on), kKnobRadius, on ? palette.on_accent : palette.text_secondary);
  return row;
}

}  // namespace planner::workspace

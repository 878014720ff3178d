/*
 * Draws text labels in immediate mode: each label measures its text, allocates an item of that
 * size, reports it for accessibility and then paints inside the rectangle it was given. The
 * wrapped overloads all end in the wrapped_sensing_label that takes a SharedText, which either
 * measures a limited number of rows afresh or takes the full set from the wrapped-rows store in
 * the UiState. Painting then lays out just the rows near the clip rectangle, so measuring and
 * painting must use the same font, room and metrics.
 */
#include "workspace/widgets/label.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/text/wrapped_rows.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// An empty text has no rows and would get no height; it takes one row's height instead, so that
// what follows does not move when the text appears. The room is at least 1 point even when no
// width is left.
Response text_label(Ui& ui, std::string_view text, FontChoice font, Color color) {
  // Half a point of slack: a text placed to end exactly at the region's edge still fits.
  const TextRun run = ui.layout(text, font, std::max(ui.available_width(), 1.0f) + 0.5f, TextBreak::Words);
  const float height = run.rows > 0 ? run.size.y : ui.metrics(font).row_height;
  Response r = ui.allocate({run.size.x, height}, Sense::Hover);
  ui.report(r, AccessRole::Label, text);
  ui.painter().text(r.rect.min, run, color);
  return r;
}

namespace {

// Lays out and paints the rows that lie inside the clip rectangle, the first row's top at
// `top` and each row's left edge at `row_left` of its laid-out run: a text of megabytes costs
// the rows a window shows.
void paint_visible_rows(Ui& ui, std::string_view text, const WrappedRows& rows, FontChoice font, Color color,
                        float room, const TextMetrics& metrics, float top,
                        const std::function<float(const TextRun&)>& row_left) {
  const std::size_t count = rows.spans.rows.size();
  const Rect clip = ui.painter().clip();
  // The row that holds the height y. With `top` 100 and rows 20 high, y 150 gives 2.5, so row 2.
  // The clamp comes before the cast because a negative float cannot be converted to an unsigned
  // index.
  const auto row_at = [&](float y) {
    const float row = std::clamp((y - top) / metrics.row_height, 0.0f, static_cast<float>(count));
    return static_cast<std::size_t>(row);
  };
  const std::size_t first = row_at(clip.min.y);
  // One past the last row to paint, so a row the clip cuts through is included: with a clip ending
  // at 190 in the example above, row 4 is cut and `last` is 5. A clip wholly below the text gives
  // first == count and the loop does nothing.
  const std::size_t last = std::min(count, row_at(clip.max.y) + 1);
  for (std::size_t i = first; i < last; ++i) {
    // Just the final row of a shortened text is laid out as cut; rows before it end at an ordinary
    // break.
    const bool last_of_cut = rows.spans.cut_short && i + 1 == count;
    const TextRun row = layout_wrapped_row(text, rows.spans.rows[i], last_of_cut, font, room, metrics);
    ui.painter().text({row_left(row), top + metrics.row_height * static_cast<float>(i)}, row, color);
  }
}

}  // namespace

Response wrapped_label(Ui& ui, std::string_view text, FontChoice font, Color color, float width, std::size_t max_rows) {
  return wrapped_sensing_label(ui, text, font, color, Sense::Hover, 0, width, max_rows);
}

Response wrapped_label(Ui& ui, const SharedText& text, FontChoice font, Color color, float width) {
  return wrapped_sensing_label(ui, text, font, color, Sense::Hover, 0, width, kNoRowLimit);
}

Response wrapped_sensing_label(Ui& ui, std::string_view text, FontChoice font, Color color, Sense sense,
                               float min_height, float width, std::size_t max_rows) {
  // A plain string_view has no shared value behind it, hence the null.
  return wrapped_sensing_label(ui, SharedText{text, nullptr}, font, color, sense, min_height, width, max_rows);
}

Response wrapped_sensing_label(Ui& ui, const SharedText& shared, FontChoice font, Color color, Sense sense,
                               float min_height, float width, std::size_t max_rows) {
  const std::string_view text = shared.text;
  // Half a point of slack, as for one row.
  const float room = std::max(width < 0 ? ui.available_width() : width, 1.0f) + 0.5f;
  const TextMetrics metrics = ui.metrics(font);
  // Declared out here because `rows` may refer to it until the end of the function. Rows under a
  // limit are measured again in each call; the full set comes from the store in the UiState.
  WrappedRows few;
  const bool limited = max_rows != kNoRowLimit;
  if (limited) few = measure_wrapped_rows(text, font, room, metrics, max_rows);
  const WrappedRows& rows = limited ? few : ui.state().wrapped_rows.rows(shared, font, room, metrics);
  const std::size_t count = rows.spans.rows.size();
  const float text_height = metrics.row_height * static_cast<float>(count);
  // With two rows of 20 and a min_height of 50 the item is 50 high; an empty text still gets one
  // row's height.
  const float height = std::max({text_height, min_height, count == 0 ? metrics.row_height : 0.0f});
  Response r = ui.allocate({rows.widest, height}, sense);
  ui.report(r, sense == Sense::Click ? AccessRole::Button : AccessRole::Label, text);
  // Centres the rows in the item: in the same example the 40 points of text start 5 below its top.
  const float top = r.rect.center().y - text_height / 2;
  paint_visible_rows(ui, text, rows, font, color, room, metrics, top, [&](const TextRun&) { return r.rect.min.x; });
  return r;
}

Response centred_wrapped_label(Ui& ui, std::string_view text, FontChoice font, Color color, float left, float width) {
  const float room = std::max(width, 1.0f) + 0.5f;
  const TextMetrics metrics = ui.metrics(font);
  const WrappedRows& rows = ui.state().wrapped_rows.rows(text, font, room, metrics);
  const float height = metrics.row_height * static_cast<float>(std::max<std::size_t>(rows.spans.rows.size(), 1));
  // Moves the cursor so that the item, as wide as its widest row, sits in the middle. With left
  // 100, width 200 and a widest row of 120 it spans 140 to 260; a row 60 wide then starts at 170,
  // around the same middle of 200.
  set_cursor(ui, {left + (width - rows.widest) / 2, ui.cursor().y});
  Response r = ui.allocate({rows.widest, height}, Sense::Hover);
  ui.report(r, AccessRole::Label, text);
  const float middle = r.rect.center().x;
  paint_visible_rows(ui, text, rows, font, color, room, metrics, r.rect.min.y,
                     [&](const TextRun& row) { return middle - row.size.x / 2; });
  return r;
}

Response strong_label(Ui& ui, std::string_view text, FontChoice font) {
  return text_label(ui, text, font, ui.style().visuals.active.foreground.color);
}

}  // namespace planner::workspace

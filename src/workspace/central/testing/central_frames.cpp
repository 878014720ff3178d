/*
 * Drives the central view through headless frames and looks up what they painted. Pointer actions
 * and shows all pass the same freshly made body to the frame runner, so each sees the current
 * state and panel width. The text lookups read the recorded painting, so a test must draw before
 * it asks.
 */
#include "workspace/central/testing/central_frames.h"

#include <gtest/gtest.h>

#include "workspace/central/central_view.h"
#include "workspace/widgets/row_layout.h"

namespace planner::workspace::testing {

CentralFrames::CentralFrames(Vec2 display) : frames_(display) {
  // A fixed Monday instead of the clock's date keeps the titles and labels the same on each run.
  app.today = Date::ymd(2026, 12, 14);
  app.planner.selected_day = app.today;
  app.calendar.day = app.today;
  // Recording must be on before the first frame, or the lookups would have nothing to read.
  frames_.record(true);
}

FrameBody CentralFrames::body() {
  // Captures the object itself, so the width is read when a frame runs, not when the body is made.
  return [this](GuiContext& context, Ui& ui) {
    if (!panel_width_) {
      show_central_view(edits, context, ui, true);
      return;
    }
    (void)fixed_width_column(ui, *panel_width_, 0,
                             [&](Ui& column) { show_central_view(edits, context, column, true); });
  };
}

void CentralFrames::show() {
  frames_.frame(body());
  frames_.frame(body());
}

void CentralFrames::click(Vec2 point) { frames_.click(point, body()); }
void CentralFrames::double_click(Vec2 point) { frames_.double_click(point, body()); }
void CentralFrames::secondary_click(Vec2 point) { frames_.secondary_click(point, body()); }
void CentralFrames::move_to(Vec2 point) { frames_.move_to(point, body()); }
void CentralFrames::press(Vec2 point) { frames_.press(point, body()); }
void CentralFrames::release() { frames_.release(body()); }
void CentralFrames::drag(Vec2 from, Vec2 to) { frames_.drag(from, to, body()); }
void CentralFrames::wheel(Vec2 point, Vec2 steps) { frames_.wheel(point, steps, Modifiers{}, body()); }

std::optional<PaintedText> CentralFrames::text(std::string_view exact) const {
  for (const PaintedText& text : painted().all<PaintedText>())
    if (text.text == exact) return text;
  return std::nullopt;
}

std::optional<PaintedText> CentralFrames::text_containing(std::string_view part) const {
  for (const PaintedText& text : painted().all<PaintedText>())
    if (text.text.find(part) != std::string::npos) return text;
  return std::nullopt;
}

std::vector<std::string> CentralFrames::texts() const {
  std::vector<std::string> out;
  for (const PaintedText& text : painted().all<PaintedText>()) out.push_back(text.text);
  return out;
}

Vec2 CentralFrames::centre_of(std::string_view exact) const {
  const std::optional<PaintedText> found = text(exact);
  EXPECT_TRUE(found.has_value()) << "no text \"" << exact << "\"";
  // The failed expectation doesn't stop the test, so a point outside the display is returned,
  // where a following click meets no widget.
  if (!found) return {-100, -100};
  return {found->top_left.x + found->size.x / 2, found->top_left.y + found->size.y / 2};
}

Task& add_task(Plan& plan, std::string title, std::optional<Date> start) {
  const RecordId id = *plan.add_task(std::move(title), std::nullopt, start, false);
  // Looked up by its new identifier, so the caller changes the plan's own task.
  return *plan.find_task(id);
}

}  // namespace planner::workspace::testing

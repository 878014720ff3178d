#pragma once
// Tests of the central view: an application state without a link, drawn by
// show_central_view over the whole display (or in a column of a given width) in headless
// frames that record what is painted, with a pointer that clicks and hovers.

#include <optional>
#include <string_view>
#include <vector>

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/painter_recording.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace::testing {

class CentralFrames {
 public:
  explicit CentralFrames(Vec2 display = {1366, 768});

  WorkspaceApp app;
  WorkspaceEdits edits{app};

  // The panel's width; none: the whole display.
  void set_panel_width(std::optional<float> width) { panel_width_ = width; }
  void resize(Vec2 display) { frames_.resize(display); }

  // Two frames (the first lays out what the second draws where it stays).
  void show();
  void click(Vec2 point);
  void double_click(Vec2 point);
  void secondary_click(Vec2 point);
  void move_to(Vec2 point);
  // The primary button goes down at the point; release() lifts it where the pointer is.
  void press(Vec2 point);
  void release();
  // WidgetFrames::drag in the central view.
  void drag(Vec2 from, Vec2 to);
  // WidgetFrames::wheel in the central view, with no modifier held.
  void wheel(Vec2 point, Vec2 steps);

  const RecordingPainter& painted() const { return frames_.painted(); }
  // The widgets of the last frame, as assistive tools see them.
  const AccessibilityRegistry& accessibility() { return frames_.state().accessibility; }
  // The work the wrapped labels' rows have cost so far.
  WrappedRowsCache::Work wrapped_rows_work() { return frames_.state().wrapped_rows.work(); }
  // Where the last frame's tooltip was placed, if one showed.
  std::optional<Rect> shown_tooltip() { return frames_.state().shown_tooltip(); }
  // The first text painted exactly so, or the first containing `part`.
  std::optional<PaintedText> text(std::string_view exact) const;
  std::optional<PaintedText> text_containing(std::string_view part) const;
  std::vector<std::string> texts() const;
  // The centre of the first text painted exactly so (the test fails without it).
  Vec2 centre_of(std::string_view exact) const;

 private:
  FrameBody body();

  WidgetFrames frames_;
  std::optional<float> panel_width_;
};

// A task of `plan` (added with a fresh identifier), shaped by the caller afterwards.
Task& add_task(Plan& plan, std::string title, std::optional<Date> start = std::nullopt);

}  // namespace planner::workspace::testing

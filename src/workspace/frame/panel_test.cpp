/*
 * Checks panels at two levels. The first test draws a single panel in headless frames and clicks a
 * button in it; the second runs the whole app frame with a recording painter and looks for the
 * bottom bar's separator among the painted lines. The last draws nothing and asks
 * window_interactive about app states that should hold the window.
 */
#include "workspace/frame/panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "workspace/frame/app_frame.h"
#include "workspace/frame/frame_panels.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/native/headless_frames.h"
#include "workspace/native/painter_recording.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace {
namespace {

TEST(Panel, ItsContentIsDisabledUnlessTheWindowIsInteractive) {
  for (const bool interactive : {true, false}) {
    HeadlessFrames frames(800, 600);
    UiState state;
    // Starts as the opposite of the expected value, so the check fails if the content callback
    // never runs.
    bool enabled = !interactive;
    int clicks = 0;
    const auto frame = [&](MouseState mouse) {
      frames.set_mouse(mouse);
      frames.frame([&](GuiContext&) {
        state.begin_frame();
        show_panel(state, "test", Rect{{100, 100}, {400, 300}}, PanelLook{kTransparent, Margin::same(10)}, interactive,
                   [&](Ui& ui) {
                     enabled = ui.enabled();
                     clicks += add_button(ui, plain_button("Inside")).clicked ? 1 : 0;
                   });
      });
    };
    // A click takes three frames: the pointer arrives, the button goes down, the button comes up.
    // The content starts at 110, 110 (panel corner plus margin 10), so the pointer is 15 points
    // right of and 8 below that corner, on the button.
    frame({125, 118, false});
    frame({125, 118, true});
    frame({125, 118, false});
    EXPECT_EQ(enabled, interactive);
    EXPECT_EQ(clicks, interactive ? 1 : 0);
  }
}

// Below 760 points the bottom bar takes the sidebar's place, a line in the border colour
// along its top edge from the window's left to its right.
TEST(Panel, TheBottomBarHasALineAlongItsTopEdge) {
  HeadlessFrames frames(700, 600);
  WorkspaceApp app;
  RecordingPainter recording;
  app.ui.painter_override = &recording;
  testing::FrameDriver driver(app, frames);
  driver.frames(2);
  const FrameLayout layout = app_frame_layout(app, {700, 600});
  ASSERT_TRUE(layout.bottom_bar);
  // The expected height follows the same steps as show_panel: round the bar's edges first, then go
  // half a point down. Using the unrounded edge could miss the painted line by a fraction.
  const float top = pixel_edges(*layout.bottom_bar).min.y + 0.5f;
  const Color border = read_palette().border;
  const auto lines = recording.all<PaintedPolyline>();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const PaintedPolyline& line) {
    return line.points.size() == 2 && line.stroke.color == border && line.stroke.width == 1 &&
           line.points[0] == Vec2{0, top} && line.points[1] == Vec2{700, top};
  }));
}

TEST(Panel, EveryDialogTheMenuAndAFailedOpeningHoldTheWindow) {
  // Each entry sets one piece of state on a fresh app, so a holder that window_interactive ignores
  // cannot be hidden by another one.
  const std::function<void(WorkspaceApp&)> holders[] = {
      [](WorkspaceApp& app) { app.editor.emplace(); },
      [](WorkspaceApp& app) {
        app.name_dialog = NameDialog{NameDialog::NewProject{}, "", ""};
      },
      [](WorkspaceApp& app) { app.purge_candidate = 1; },
      [](WorkspaceApp& app) { app.restore_candidate.emplace(); },
      [](WorkspaceApp& app) { app.planner.task_search.emplace(); },
      [](WorkspaceApp& app) { app.menu.sheet = MenuSheet::Sections; },
      [](WorkspaceApp& app) { app.load_text = "Could not open data. "; },
  };
  // The untouched app must be interactive; otherwise the loop below would pass even if
  // window_interactive returned false for everything.
  EXPECT_TRUE(window_interactive(WorkspaceApp{}));
  for (const auto& hold : holders) {
    WorkspaceApp app;
    hold(app);
    EXPECT_FALSE(window_interactive(app));
  }
}

}  // namespace
}  // namespace planner::workspace

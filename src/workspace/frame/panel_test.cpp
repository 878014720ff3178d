#include "workspace/frame/panel.h"

#include <gtest/gtest.h>

#include "workspace/frame/app_frame.h"
#include "workspace/native/headless_frames.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace {
namespace {

TEST(Panel, ItsContentIsDisabledUnlessTheWindowIsInteractive) {
  for (const bool interactive : {true, false}) {
    HeadlessFrames frames(800, 600);
    UiState state;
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
    frame({125, 118, false});
    frame({125, 118, true});
    frame({125, 118, false});
    EXPECT_EQ(enabled, interactive);
    EXPECT_EQ(clicks, interactive ? 1 : 0);
  }
}

TEST(Panel, EveryDialogTheMenuAndAFailedOpeningHoldTheWindow) {
  const std::function<void(WorkspaceApp&)> holders[] = {
      [](WorkspaceApp& app) { app.editor.emplace(); },
      [](WorkspaceApp& app) {
        app.name_dialog = NameDialog{NameDialog::NewProject{}, "", ""};
      },
      [](WorkspaceApp& app) { app.purge_candidate = 1; },
      [](WorkspaceApp& app) { app.restore_candidate.emplace(); },
      [](WorkspaceApp& app) { app.task_search.emplace(); },
      [](WorkspaceApp& app) { app.menu_state = MenuSheet::Sections; },
      [](WorkspaceApp& app) { app.load_text = "Could not open data. "; },
  };
  EXPECT_TRUE(window_interactive(WorkspaceApp{}));
  for (const auto& hold : holders) {
    WorkspaceApp app;
    hold(app);
    EXPECT_FALSE(window_interactive(app));
  }
}

}  // namespace
}  // namespace planner::workspace

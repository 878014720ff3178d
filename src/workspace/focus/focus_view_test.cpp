/*
 * Draws the focus view in an off-screen test window and reads the button heights from the
 * accessibility entries, found by their labels.
 */
#include "workspace/focus/focus_view.h"

#include <gtest/gtest.h>

#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// Start is the view's primary button, 32 points high like every other; Reset a plain one of 30.
TEST(FocusViewTest, StartIsAPrimaryButtonAndResetAPlainOne) {
  // Set before any frame is drawn, since the buttons are looked up by their English labels.
  LanguageScope language(Language::English);
  WidgetFrames h{{900, 700}};
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  const FrameBody body = [&](GuiContext& context, Ui& ui) { show_focus_view(edits, context, ui, 280); };
  h.frame(body);
  h.frame(body);
  const AccessEntry* start = h.state().accessibility.find_label("Start");
  const AccessEntry* reset = h.state().accessibility.find_label("Reset");
  // Stops the test here if a label is missing, before the pointers are used below.
  ASSERT_NE(start, nullptr);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(start->rect.height(), 32);
  EXPECT_EQ(reset->rect.height(), 30);
}

}  // namespace
}  // namespace planner::workspace

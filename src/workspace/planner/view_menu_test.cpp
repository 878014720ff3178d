/*
 * Checks which views the menu offers as features are switched off, and how large its buttons come
 * out when drawn. The first test needs only a plan. The second runs whole frames: it finds the
 * menu button by its accessibility label, clicks the middle of it and then looks up a view's
 * button in the same way.
 */
#include "workspace/planner/view_menu.h"

#include <gtest/gtest.h>

#include "model/navigation/features.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

TEST(ViewMenuTest, HiddenFeaturesLeaveTheirViewsOut) {
  Plan plan;
  EXPECT_EQ(view_menu_views(plan),
            (std::vector<ViewKind>{ViewKind::Today, ViewKind::Inbox, ViewKind::Upcoming, ViewKind::Search,
                                   ViewKind::Calendar, ViewKind::Board, ViewKind::Settings}));
  for (AppFeature feature : {AppFeature::Upcoming, AppFeature::Search, AppFeature::Calendar, AppFeature::Board})
    plan.set_feature_enabled(feature, false);
  // The three views left have no feature among the four switched off, and they keep their order.
  EXPECT_EQ(view_menu_views(plan), (std::vector<ViewKind>{ViewKind::Today, ViewKind::Inbox, ViewKind::Settings}));
}

TEST(ViewMenuTest, APopupOfASmallButtonIsStill220Wide) {
  LanguageScope english{Language::English};
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  testing::WidgetFrames h({800, 600});
  h.use_state(app.ui);
  const testing::FrameBody body = [&](GuiContext&, Ui& ui) {
    const Response button = icon_button(ui, Icon::Menu, "Menu", false, 30);
    anchored_popup(ui, button, false, false, [&](Ui& popup) { view_menu_popup_body(popup, 30, 400, edits, 44); });
  };
  // The button must be drawn once before its label and rectangle can be looked up.
  h.frame(body);
  const AccessEntry* menu = app.ui.accessibility.find_label("Menu");
  ASSERT_TRUE(menu);
  h.click((menu->rect.min + menu->rect.max) * 0.5f, body);
  h.frame(body);
  h.frame(body);
  const AccessEntry* today = app.ui.accessibility.find_label("Today");
  ASSERT_TRUE(today);
  // The body was given 30 as its width, so passing here depends on the minimum.
  EXPECT_GE(today->rect.width(), kPopupMinWidth);
  EXPECT_EQ(today->rect.height(), 44);
}

}  // namespace
}  // namespace planner::workspace

#include "workspace/components/task_row.h"

#include <gtest/gtest.h>

#include "workspace/central/testing/central_frames.h"
#include "workspace/components/hide_details_button.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

class TaskRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    id = add_task(view.app.model, "Read the letter").id;
    view.app.model.archive_immediately = false;
    view.app.view = ViewKind::Inbox;
    view.show();
  }

  const LanguageScope english{Language::English};
  CentralFrames view;
  RecordId id = 0;
};

TEST_F(TaskRowTest, SelectModeSelectsOnAClickAndOpensOnADoubleClick) {
  view.click(view.centre_of("Read the letter"));
  EXPECT_EQ(view.app.selected_task, id);
  EXPECT_FALSE(view.app.editor);
  view.double_click(view.centre_of("Read the letter"));
  EXPECT_TRUE(view.app.editor);
  EXPECT_EQ(view.app.editing_task, id);
}

TEST_F(TaskRowTest, WithoutSelectModeAClickOpens) {
  view.app.details_visible = false;
  view.show();
  view.click(view.centre_of("Read the letter"));
  EXPECT_FALSE(view.app.selected_task);
  EXPECT_TRUE(view.app.editor);
  EXPECT_EQ(view.app.editing_task, id);
  EXPECT_FALSE(view.app.model.find_task(id)->completed);
}

TEST_F(TaskRowTest, AClickOnTheToggleActsOnTheToggleOnly) {
  view.app.details_visible = false;
  view.show();
  Vec2 ring{-100, -100};
  for (const PaintedCircle& circle : view.painted().all<PaintedCircle>())
    if (circle.radius == 7.3f) ring = circle.center;
  view.click(ring);
  EXPECT_TRUE(view.app.model.find_task(id)->completed);
  EXPECT_FALSE(view.app.editor);
  EXPECT_FALSE(view.app.selected_task);
}

TEST_F(TaskRowTest, ActionsButtonRestsAtFiftyFivePercent) {
  const Rect row{{100, 100}, {500, 140}};
  const Rect visible{{0, 0}, {800, 600}};
  struct Case {
    const char* name;
    bool selected;
    Vec2 pointer;
    float opacity;
  };
  const std::vector<Case> cases = {
      {"away", false, {700, 400}, 0.55f},         {"over the row", false, {300, 120}, 1},
      {"8 left of the row", false, {92, 120}, 1}, {"9 left of the row", false, {91, 120}, 0.55f},
      {"4 above", false, {300, 96}, 1},           {"5 above", false, {300, 95}, 0.55f},
      {"4 below", false, {300, 144}, 1},          {"outside the visible area", false, {300, 120}, 0.55f},
      {"selected", true, {700, 400}, 1},
  };
  for (const Case& c : cases) {
    const Rect area = std::string_view(c.name) == "outside the visible area" ? Rect{{0, 0}, {200, 600}} : visible;
    EXPECT_FLOAT_EQ(task_actions_opacity(c.selected, row, c.pointer, area), c.opacity) << c.name;
  }
}

TEST(HideDetailsButtonTest, ClosesThePaneInTheSameFrameAndKeepsTheSelection) {
  const LanguageScope english(Language::English);
  publish_palette(build_palette(Appearance::Nord, Accent::Theme));
  testing::WidgetFrames frames;
  WorkspaceApp app;
  app.selected_task = 4;
  bool seen_after_click = true;
  Vec2 corner;
  const testing::FrameBody body = [&](GuiContext&, Ui& ui) {
    corner = ui.cursor();
    hide_details_button(ui, app.details_visible);
    seen_after_click = app.details_visible;
  };
  frames.frame(body);
  frames.click(corner + Vec2{15, 15}, body);
  EXPECT_FALSE(app.details_visible);
  EXPECT_FALSE(seen_after_click);
  EXPECT_EQ(app.selected_task, 4u);
}

}  // namespace
}  // namespace planner::workspace

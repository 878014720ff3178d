#include "workspace/frame/status_area.h"

#include <gtest/gtest.h>

#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

class StatusArea : public ::testing::Test {
 protected:
  LanguageScope english{Language::English};
  WorkspaceApp app;
};

TEST_F(StatusArea, TheArchiveNoticeOffersUndoOnlyInThisLanguageAndWithASnapshot) {
  struct Case {
    const char* notice;
    bool snapshot;
    bool undo;
  };
  const Case cases[] = {
      {"Task moved to archive", true, true},
      {"Task moved to archive", false, false},
      {"Задача перемещена в архив", true, false},
      {"workspace changed since it was read", true, false},
  };
  for (const Case& c : cases) {
    app.notice = c.notice;
    app.undo = c.snapshot ? keep_plan(Plan{}) : nullptr;
    const StatusCard card = status_card(app, std::nullopt, 1366);
    EXPECT_EQ(card.notice, c.notice);
    EXPECT_EQ(card.undo, c.undo) << c.notice << " " << c.snapshot;
    EXPECT_TRUE(card.close);
  }
}

TEST_F(StatusArea, AFailedOpeningHidesTheNoticeAndItsButtons) {
  app.notice = "Task moved to archive";
  app.undo = keep_plan(Plan{});
  app.load_text = "Could not open data. broken";
  const StatusCard card = status_card(app, "Reading the confirmed workspace.", 1366);
  EXPECT_EQ(card.load_failure, app.load_text);
  EXPECT_EQ(card.save_state, "Reading the confirmed workspace.");
  EXPECT_FALSE(card.notice);
  EXPECT_FALSE(card.undo || card.close);
}

TEST_F(StatusArea, WhenTheCardShowsAndHowWideItIs) {
  EXPECT_FALSE(status_area_shown(app, std::nullopt));
  EXPECT_TRUE(status_area_shown(app, "Waiting for the workspace owner."));
  app.notice_held = true;
  EXPECT_TRUE(status_area_shown(app, std::nullopt));
  EXPECT_EQ(status_card(app, std::nullopt, 400).min_width, 360);
  EXPECT_EQ(status_card(app, std::nullopt, 629).min_width, 589);
  EXPECT_EQ(status_card(app, std::nullopt, 630).min_width, 590);
  EXPECT_EQ(status_card(app, std::nullopt, 1920).min_width, 590);
}

TEST_F(StatusArea, UndoBringsBackThePlanAndEmptiesTheCardAndCloseOnlyEmptiesIt) {
  HeadlessFrames frames{1366, 768};
  testing::FrameDriver driver{app, frames};
  app.undo = keep_plan(app.model);
  (void)app.model.add_task("Archived now", std::nullopt, std::nullopt, false);
  app.notice = "Task moved to archive";
  driver.frames(2);
  ASSERT_TRUE(driver.click("Undo"));
  EXPECT_TRUE(app.model.tasks.empty());
  EXPECT_FALSE(app.notice);
  EXPECT_FALSE(app.undo);

  (void)app.model.add_task("Kept", std::nullopt, std::nullopt, false);
  app.notice = "Saved elsewhere";
  driver.frames(2);
  EXPECT_FALSE(driver.find("Undo"));
  ASSERT_TRUE(driver.click("Close"));
  EXPECT_FALSE(app.notice);
  EXPECT_EQ(app.model.tasks.size(), 1u);
}

}  // namespace
}  // namespace planner::workspace

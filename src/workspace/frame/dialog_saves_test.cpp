// The dialogs' saves against a real owner process: pending saves, changes made elsewhere
// while a dialog is open, and refused saves.

#include <gtest/gtest.h>

#include "workspace/dialogs/name_dialog.h"
#include "workspace/edit_submission.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"

namespace planner::workspace {
namespace {

class DialogSaves : public ConnectedAppTest {
 protected:
  void SetUp() override {
    ConnectedAppTest::SetUp();
    if (HasFatalFailure()) return;
    frames.set_display_size(1366, 768);
    task_id = *app.model.add_task("Water plants", std::nullopt, std::nullopt, false);
    project_id = *app.model.add_project("Garden");
    ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
  }
  // Frames until the window has adopted a plan for which `holds` is true.
  bool adopted(const std::function<bool(const Plan&)>& holds) {
    return planner::testing::eventually(
        [&] {
          driver.frame();
          return holds(link().confirmed.value);
        },
        std::chrono::seconds(20));
  }
  std::size_t projects_named(const std::string& name) const {
    std::size_t count = 0;
    for (const Project& project : app.model.projects) count += project.name == name ? 1 : 0;
    return count;
  }

  LanguageScope english{Language::English};
  testing::FrameDriver driver{app, frames};
  RecordId task_id = 0;
  RecordId project_id = 0;
};

TEST_F(DialogSaves, ASecondSaveWhileTheFirstIsAwaitedSendsNothing) {
  open_task_editor(app, *app.model.find_task(task_id));
  app.editor->task.title = "Water the plants";
  driver.frames(2);
  stop_owner();
  driver.key(Key::Enter, Modifiers::command());
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editor->save_progress, SaveProgress::Sent);
  EXPECT_EQ(app.editor->save_notice, SaveNotice::awaiting());

  driver.key(Key::Enter, Modifiers::command());
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editor->save_notice, SaveNotice::awaiting());
  // Had it been sent, the edit would have been dropped with a notice.
  EXPECT_FALSE(app.notice);

  continue_owner();
  EXPECT_TRUE(adopted([&](const Plan& plan) { return plan.find_task(task_id)->title == "Water the plants"; }));
}

TEST_F(DialogSaves, ANewProjectIsShownOnlyOnceItsSaveIsConfirmed) {
  app.editor_base = confirmed_marker();
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "Kitchen", ""};
  driver.frames(3);
  stop_owner();
  driver.key(Key::Enter);
  EXPECT_TRUE(app.name_dialog);
  EXPECT_EQ(app.view, View(ViewKind::Today));
  EXPECT_EQ(projects_named("Kitchen"), 0u);  // the window shows the confirmed plan meanwhile
  continue_owner();
  EXPECT_TRUE(adopted([&](const Plan& plan) {
    for (const Project& project : plan.projects)
      if (project.name == "Kitchen") return true;
    return false;
  }));
}

TEST_F(DialogSaves, ANewRecordIsSavedOnThePlanAdoptedWhileItsDialogWasOpen) {
  app.editor_base = confirmed_marker();
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "Kitchen", ""};
  driver.frames(3);
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Elsewhere", std::nullopt, std::nullopt, false); }));
  ASSERT_TRUE(adopted([](const Plan& plan) { return plan.tasks.size() == 2; }));
  EXPECT_TRUE(name_dialog_banner(app, *app.name_dialog).empty());

  driver.key(Key::Enter);
  EXPECT_FALSE(app.name_dialog);
  EXPECT_EQ(projects_named("Kitchen"), 1u);
  EXPECT_EQ(link().confirmed.value.tasks.size(), 2u);
  ASSERT_EQ(app.view.kind(), ViewKind::Project);
  EXPECT_EQ(app.model.find_project(app.view.project())->name, "Kitchen");
}

TEST_F(DialogSaves, ARenameOfAProjectChangedElsewhereIsRefusedUnderTheBanner) {
  app.editor_base = confirmed_marker();
  app.name_dialog = NameDialog{NameDialog::EditProject{project_id}, "Vegetable garden", "Beds"};
  driver.frames(3);
  const RecordId project = project_id;
  ASSERT_TRUE(change_elsewhere([&](Plan& plan) {
    plan.find_project(project)->name = "Orchard";
    plan.find_project(project)->description = "Trees";
  }));
  ASSERT_TRUE(adopted([&](const Plan& plan) { return plan.find_project(project)->name == "Orchard"; }));
  driver.frame();
  EXPECT_TRUE(driver.find("Plan changed. Your draft is still open."));
  EXPECT_TRUE(driver.find("Saved: Orchard Trees"));

  driver.key(Key::Enter);
  ASSERT_TRUE(app.name_dialog);
  EXPECT_EQ(app.name_dialog->name, "Vegetable garden");
  EXPECT_EQ(app.notice, "workspace changed since it was read");
  EXPECT_TRUE(adopted([&](const Plan& plan) { return plan.find_project(project)->name == "Orchard"; }));
  EXPECT_EQ(app.model.find_project(project)->name, "Orchard");
}

TEST_F(DialogSaves, ADeletionThatIsNotSavedKeepsTheDialogAndShowsTheTaskAgain) {
  app.model.find_task(task_id)->trashed = app.today;
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
  app.editor_base = confirmed_marker();
  app.purge_candidate = task_id;
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Elsewhere", std::nullopt, std::nullopt, false); }));
  driver.frames(2);
  ASSERT_TRUE(driver.click("Delete"));
  EXPECT_EQ(app.purge_candidate, task_id);
  EXPECT_TRUE(app.model.find_task(task_id));
  EXPECT_TRUE(link().confirmed.value.find_task(task_id));
}

}  // namespace
}  // namespace planner::workspace

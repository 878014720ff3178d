// The dialogs' saves against a real owner process: pending saves, changes made elsewhere
// while a dialog is open, and refused saves.

#include <gtest/gtest.h>

#include "workspace/components/edit_submission.h"
#include "workspace/components/name_dialog.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/task_actions.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/held_owner.h"

namespace planner::workspace {
namespace {

class DialogSaves : public ConnectedAppTest {
 protected:
  void SetUp() override {
    ConnectedAppTest::SetUp();
    if (HasFatalFailure()) return;
    frames.set_display_size(1366, 768);
    set_confirmed_aside(app);
    task_id = *app.model.add_task("Water plants", std::nullopt, std::nullopt, false);
    project_id = *app.model.add_project("Garden");
    ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
  }
  // Frames until the window has adopted a plan for which `holds` is true.
  bool adopted(const std::function<bool(const Plan&)>& holds) {
    return planner::testing::eventually(
        [&] {
          driver.frame();
          return holds(confirmed_plan_now());
        },
        std::chrono::seconds(20));
  }
  // The task goes to the trash, and Delete permanently asks about it.
  void trash_and_ask_to_purge() {
    set_confirmed_aside(app);
    app.model.find_task(task_id)->trashed = app.today;
    ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
    run_task_action(app, *app.model.find_task(task_id), TaskAction::DeletePermanently);
    ASSERT_EQ(app.purge_candidate, task_id);
    driver.frames(2);
  }
  std::size_t projects_named(const std::string& name) const {
    std::size_t count = 0;
    for (const Project& project : app.model.projects)
      if (project.name == name) ++count;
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

// A late confirmation closes the dialog as a confirmed save would have, and shows the new
// project: a second Save cannot create it again.
TEST_F(DialogSaves, ANewProjectIsShownOnlyOnceItsSaveIsConfirmed) {
  open_new_project_dialog(app);
  app.name_dialog->name = "Kitchen";
  driver.frames(3);
  app.services.save_wait = std::chrono::milliseconds(100);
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
  EXPECT_FALSE(app.name_dialog);
  ASSERT_EQ(app.view.kind(), ViewKind::Project);
  EXPECT_EQ(app.model.find_project(app.view.project())->name, "Kitchen");
  EXPECT_EQ(projects_named("Kitchen"), 1u);
}

TEST_F(DialogSaves, ANewRecordIsSavedOnThePlanAdoptedWhileItsDialogWasOpen) {
  open_new_project_dialog(app);
  app.name_dialog->name = "Kitchen";
  driver.frames(3);
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Elsewhere", std::nullopt, std::nullopt, false); }));
  ASSERT_TRUE(adopted([](const Plan& plan) { return plan.tasks.size() == 2; }));
  EXPECT_TRUE(name_dialog_banner(app, *app.name_dialog).empty());

  driver.key(Key::Enter);
  EXPECT_FALSE(app.name_dialog);
  EXPECT_EQ(projects_named("Kitchen"), 1u);
  EXPECT_EQ(confirmed_plan_now().tasks.size(), 2u);
  ASSERT_EQ(app.view.kind(), ViewKind::Project);
  EXPECT_EQ(app.model.find_project(app.view.project())->name, "Kitchen");
}

// A change elsewhere that leaves the renamed record alone does not stand in the way.
TEST_F(DialogSaves, ARenameIsSavedAfterAnotherRecordChangedElsewhere) {
  open_project_name_dialog(app, *app.model.find_project(project_id));
  app.name_dialog->name = "Vegetable garden";
  driver.frames(3);
  ASSERT_TRUE(change_elsewhere([](Plan& plan) { (void)plan.add_habit("Run"); }));
  ASSERT_TRUE(adopted([](const Plan& plan) { return !plan.habits.empty(); }));
  EXPECT_FALSE(driver.find("Plan changed. Your draft is still open."));
  driver.key(Key::Enter);
  EXPECT_FALSE(app.name_dialog);
  EXPECT_EQ(confirmed_plan_now().find_project(project_id)->name, "Vegetable garden");
  EXPECT_EQ(confirmed_plan_now().habits.size(), 1u);
}

// The renamed project changes elsewhere: the banner shows its saved texts, and the next
// Save applies the rename over them, keeping the description changed elsewhere.
TEST_F(DialogSaves, AProjectChangedElsewhereIsShownAndTheNextSaveAppliesTheRenameOverIt) {
  open_project_name_dialog(app, *app.model.find_project(project_id));
  app.name_dialog->name = "Vegetable garden";
  driver.frames(3);
  const RecordId project = project_id;
  ASSERT_TRUE(change_elsewhere([&](Plan& plan) { plan.find_project(project)->description = "Trees"; }));
  ASSERT_TRUE(adopted([&](const Plan& plan) { return plan.find_project(project)->description == "Trees"; }));
  driver.frame();
  EXPECT_TRUE(driver.find("Plan changed. Your draft is still open."));
  EXPECT_TRUE(driver.find("Saved: Garden Trees"));

  driver.key(Key::Enter);
  EXPECT_FALSE(app.name_dialog);
  const Project& saved = *confirmed_plan_now().find_project(project);
  EXPECT_EQ(saved.name, "Vegetable garden");
  EXPECT_EQ(saved.description, "Trees");
}

// The owner dies in the middle of a new project's save, with the project on its disk or
// not: the read that follows decides. Stored, the dialog closes on the new project;
// not stored, it stays, and Save creates the project once.
TEST_F(DialogSaves, AnOwnerKilledMidSaveLeavesTheDialogToTheNextRead) {
  ASSERT_TRUE(change_elsewhere([](Plan& plan) { plan.tasks.front().description = testing::HeldOwner::large_text(); }));
  ASSERT_TRUE(adopted([](const Plan& plan) { return !plan.tasks.front().description.empty(); }));
  for (const bool reached_disk : {true, false}) {
    const std::string name = reached_disk ? "Stored before the kill" : "Lost with the owner";
    SCOPED_TRACE(name);
    open_new_project_dialog(app);
    app.name_dialog->name = name;
    driver.frames(3);
    {
      testing::HeldOwner held(profile_path());
      app.services.save_wait = std::chrono::milliseconds(0);
      driver.key(Key::Enter);
      app.services.save_wait = std::chrono::seconds(10);
      ASSERT_TRUE(app.name_dialog && app.name_dialog->unsettled);
      held.hold_while_reading();
      if (reached_disk) {
        Plan stored = confirmed_plan_now();
        ASSERT_TRUE(stored.add_project(name).ok());
        held.store(stored);
      }
      held.kill();
    }
    ASSERT_TRUE(adopted([&](const Plan&) { return link().save_state == SaveState::Idle && !link().read_due; }));
    ASSERT_TRUE(adopted([&](const Plan&) { return !app.name_dialog || !app.name_dialog->unsettled; }));
    if (!reached_disk) {
      ASSERT_TRUE(app.name_dialog);
      EXPECT_EQ(projects_named(name), 0u);
      driver.key(Key::Enter);
      // Saved at once, or (the owner answering late on a busy machine) settled by that answer.
      ASSERT_TRUE(adopted([&](const Plan&) { return link().save_state == SaveState::Idle && !link().action_job; }));
    }
    EXPECT_FALSE(app.name_dialog);
    EXPECT_EQ(projects_named(name), 1u);
    ASSERT_EQ(app.view.kind(), ViewKind::Project);
    EXPECT_EQ(app.model.find_project(app.view.project())->name, name);
  }
}

// A change elsewhere that leaves the trashed task alone does not stand in the way.
TEST_F(DialogSaves, APermanentDeletionGoesThroughAfterAnotherTaskWasAddedElsewhere) {
  trash_and_ask_to_purge();
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Elsewhere", std::nullopt, std::nullopt, false); }));
  ASSERT_TRUE(adopted([](const Plan& plan) { return plan.tasks.size() == 2; }));
  driver.frame();
  EXPECT_FALSE(driver.find("Plan changed. Your draft is still open."));
  ASSERT_TRUE(driver.click("Delete"));
  EXPECT_FALSE(app.purge_candidate);
  EXPECT_FALSE(confirmed_plan_now().find_task(task_id));
  EXPECT_EQ(confirmed_plan_now().tasks.size(), 1u);
  EXPECT_FALSE(app.notice) << app.notice.value_or("");
}

// The trashed task changes elsewhere: the banner shows its stored version before the next
// Delete removes it.
TEST_F(DialogSaves, ATrashedTaskChangedElsewhereIsShownBeforeTheNextDeleteRemovesIt) {
  trash_and_ask_to_purge();
  const RecordId task = task_id;
  ASSERT_TRUE(change_elsewhere([&](Plan& plan) { plan.find_task(task)->title = "Water the garden"; }));
  ASSERT_TRUE(adopted([&](const Plan& plan) { return plan.find_task(task)->title == "Water the garden"; }));
  driver.frame();
  EXPECT_TRUE(driver.find("Plan changed. Your draft is still open."));
  EXPECT_TRUE(driver.find("Saved: Water the garden · "));
  EXPECT_TRUE(driver.find("Current version"));
  ASSERT_TRUE(driver.click("Delete"));
  EXPECT_FALSE(app.purge_candidate);
  EXPECT_FALSE(confirmed_plan_now().find_task(task));
}

// A deletion the owner does not answer in time keeps the dialog, with the task shown again;
// the late confirmation closes it as a deletion confirmed in time does.
TEST_F(DialogSaves, APendingDeletionKeepsTheDialogUntilItsLateConfirmation) {
  trash_and_ask_to_purge();
  stop_owner();
  ASSERT_TRUE(driver.click("Delete"));
  EXPECT_EQ(app.purge_candidate, task_id);
  EXPECT_TRUE(app.model.find_task(task_id));
  ASSERT_TRUE(app.purge_save.unsettled);
  continue_owner();
  EXPECT_TRUE(adopted([&](const Plan& plan) { return plan.find_task(task_id) == nullptr; }));
  EXPECT_FALSE(app.purge_candidate);
}

}  // namespace
}  // namespace planner::workspace

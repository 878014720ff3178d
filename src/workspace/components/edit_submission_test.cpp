/*
 * Runs edits through the window's save path and compares the plan shown, the plan the owner
 * confirmed and the undo snapshot after each outcome. An edit here follows a set order: take a
 * snapshot or set the confirmed plan aside, change app.model, then submit with a base marker. The
 * fixture tests work with a connected owner that can be stopped or given changes from elsewhere,
 * and later frames pick up late answers and new reads. The last two tests have no link, so nothing
 * leaves the window.
 */
#include "workspace/components/edit_submission.h"
#include "workspace/components/plan_edit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "model/ids_exhausted.h"
#include "workspace/app/status_texts.h"
#include "workspace/components/undo.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/plan_steps.h"

namespace planner::workspace {
namespace {

// English wording, so it matches only while an English scope is in force.
constexpr const char* kDroppedText = "Change not saved: the previous save is not confirmed yet.";

bool has_task_titled(const Plan& plan, const std::string& title) {
  for (const Task& task : plan.tasks)
    if (task.title == title) return true;
  return false;
}

// Sets the confirmed plan aside while app.model is still unchanged, then edits. The new id is
// dereferenced at once, so the plan must still have ids to give.
RecordId add_task(WorkspaceApp& app, const std::string& title) {
  set_confirmed_aside(app);
  return *app.model.add_task(title, std::nullopt, app.today, false);
}

// Holds the language at English for the whole of each test, so notices and status texts can be
// compared word for word.
class EditSubmissionTest : public ConnectedAppTest {
 protected:
  LanguageScope english{Language::English};
};

TEST_F(EditSubmissionTest, AnAnswerWithinTheWaitIsSavedAndCanBeUndone) {
  // Must come before the task is added, since undo brings back the plan as it stood here.
  snapshot_before_change(app);
  const RecordId id = add_task(app, "Buy milk");
  EXPECT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
  EXPECT_TRUE(app.model.find_task(id));
  EXPECT_EQ(app.model, confirmed_plan_now());
  ASSERT_TRUE(app.undo);
  // After a save the undo snapshot is tied to the marker of the plan just saved, not to the one
  // the edit was based on.
  EXPECT_EQ(link().undo_base, link().confirmed.marker);
  EXPECT_FALSE(link().action_job);

  // Undo reaches the owner too: the task disappears from the confirmed plan as well as from the
  // window.
  undo_last_change(app);
  EXPECT_FALSE(app.model.find_task(id));
  EXPECT_FALSE(confirmed_plan_now().find_task(id));
  EXPECT_FALSE(app.undo);
}

TEST_F(EditSubmissionTest, AStoppedOwnerLeavesTheSavePendingUntilItAnswers) {
  // The submission waits this long for the stopped owner and then returns as pending. The 250 ms
  // limit below leaves room for the wait, yet fails if the window hangs until the owner goes on.
  app.services.save_wait = std::chrono::milliseconds(100);
  stop_owner();
  const auto stopped_at = std::chrono::steady_clock::now();
  const Plan confirmed = confirmed_plan_now();
  snapshot_before_change(app);
  add_task(app, "Buy milk");
  EXPECT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::pending());
  EXPECT_LT(std::chrono::steady_clock::now() - stopped_at, std::chrono::milliseconds(250));
  EXPECT_EQ(app.model, confirmed);
  EXPECT_FALSE(app.undo);
  EXPECT_FALSE(link().undo_base);
  EXPECT_EQ(save_status_text(app, Clock::now()), "Save outcome unknown. Waiting for the confirmed workspace.");

  // One save in flight: an edit on top of it is dropped, with a word unless automatic.
  snapshot_before_change(app);
  // The first save still holds the action slot, so this edit is dropped before a job is started
  // for it.
  add_task(app, "Second");
  EXPECT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::not_saved());
  EXPECT_EQ(app.notice, kDroppedText);
  EXPECT_EQ(app.model, confirmed);
  EXPECT_FALSE(app.undo);
  // Cleared so that a notice found after the automatic edit could only have come from that edit.
  app.notice.reset();
  add_task(app, "Counted by the timer");
  EXPECT_EQ(submit_desktop_edit(app, confirmed_marker(), EditSource::Automatic), SubmitOutcome::not_saved());
  EXPECT_FALSE(app.notice);

  // The save is still unanswered when the owner goes on: its answer is a late one.
  ASSERT_TRUE(link().action_job);
  continue_owner();
  // The answer is now taken by the frames rather than by the submission, so the notice, the plan
  // and the status are each waited for.
  EXPECT_TRUE(frames_until([&] { return app.notice == "Save confirmed. Review the saved version."; }));
  EXPECT_TRUE(frames_until([&] { return has_task_titled(app.model, "Buy milk"); }));
  EXPECT_TRUE(frames_until([&] { return !save_status_text(app, Clock::now()); }));
  // A dropped edit is not queued: only the first save turns up in the plan.
  EXPECT_FALSE(has_task_titled(app.model, "Second"));
  EXPECT_EQ(link().save_state, SaveState::Idle);
}

TEST_F(EditSubmissionTest, AStaleBaseIsRefusedAndTheNewerPlanRead) {
  // The owner's plan moves on while the window still holds the earlier marker, which makes the
  // next submission stale.
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Elsewhere", std::nullopt, std::nullopt, false); }));
  const Plan confirmed = confirmed_plan_now();
  snapshot_before_change(app);
  add_task(app, "Mine");
  EXPECT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::not_saved());
  EXPECT_EQ(app.notice, "workspace changed since it was read");
  EXPECT_EQ(app.model, confirmed);
  EXPECT_FALSE(app.undo);
  EXPECT_TRUE(link().read_due);

  // The refusal only marks a read as due; it takes a frame to start the job.
  frame();
  EXPECT_TRUE(link().read_job);
  EXPECT_TRUE(frames_until([&] { return has_task_titled(app.model, "Elsewhere"); }));
  EXPECT_FALSE(has_task_titled(app.model, "Mine"));
}

TEST_F(EditSubmissionTest, AnEditWithoutABaseMarkerIsRefusedAndTheProgramGoesOn) {
  const Plan confirmed = confirmed_plan_now();
  const Marker marker = link().confirmed.marker;
  snapshot_before_change(app);
  add_task(app, "No base");
  // Refused before a save job is started, which is why the action slot stays empty and the marker
  // below is unchanged.
  EXPECT_EQ(submit_desktop_edit(app, std::nullopt), SubmitOutcome::not_saved());
  EXPECT_EQ(app.notice, "workspace changed since it was read");
  EXPECT_EQ(app.model, confirmed);
  EXPECT_FALSE(app.undo);
  EXPECT_TRUE(link().read_due);
  EXPECT_FALSE(link().action_job);
  EXPECT_EQ(link().confirmed.marker, marker);

  // The next edit, with its base, saves normally.
  add_task(app, "With base");
  EXPECT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
  EXPECT_TRUE(has_task_titled(confirmed_plan_now(), "With base"));
}

TEST_F(EditSubmissionTest, ACurrentThemeSubmitsNothingAnotherIsSavedWithoutUndo) {
  const Marker marker = link().confirmed.marker;
  set_appearance_choice(app, app.model.appearance, app.model.accent);
  // The marker moves with a saved change, so an equal one shows that nothing was stored.
  EXPECT_EQ(link().confirmed.marker, marker);
  EXPECT_FALSE(link().action_job);

  set_appearance_choice(app, Appearance::Dracula, Accent::Pink);
  EXPECT_NE(link().confirmed.marker, marker);
  EXPECT_EQ(confirmed_plan_now().appearance, Appearance::Dracula);
  EXPECT_EQ(confirmed_plan_now().accent, Accent::Pink);
  EXPECT_FALSE(app.undo);
}

TEST_F(EditSubmissionTest, SavingATaskTakesTheUndoSnapshotAndDismissesTheArchiveNotice) {
  app.notice = "Task moved to archive";
  Task task;
  task.title = "Write report";
  task.start = app.today;
  // Copied before the save, because the undo snapshot must equal the plan without the new task.
  const Plan before = app.model;
  EXPECT_EQ(save_task_with_undo(app, task, confirmed_marker()).outcome, SubmitOutcome::saved());
  EXPECT_TRUE(has_task_titled(confirmed_plan_now(), "Write report"));
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(*app.undo, before);
  EXPECT_FALSE(app.notice);
}

TEST(EditSubmissionWithoutOwnerTest, ScreenshotEditsStayLocalUnlessTheWorkspaceIsUnreadable) {
  // Without a link the missing base does not matter: the outcome depends only on load_text and
  // open_job.
  WorkspaceApp app;
  snapshot_before_change(app);
  (void)app.model.add_task("Local", std::nullopt, std::nullopt, false);
  EXPECT_EQ(submit_desktop_edit(app, std::nullopt), SubmitOutcome::saved());
  EXPECT_EQ(app.model.tasks.size(), 1u);
  EXPECT_TRUE(app.undo);

  app.load_text = "Could not open data. broken";
  set_confirmed_aside(app);
  (void)app.model.add_task("Another", std::nullopt, std::nullopt, false);
  EXPECT_EQ(submit_desktop_edit(app, std::nullopt), SubmitOutcome::not_saved());
  // Nothing rolls the model back when there is no link, so the second task stays although the
  // outcome is not saved.
  EXPECT_EQ(app.model.tasks.size(), 2u);
}

TEST(EditSubmissionWithoutOwnerTest, RunningOutOfIdentifiersIsRefusedWithItsText) {
  LanguageScope english(Language::English);
  WorkspaceApp app;
  set_confirmed_aside(app);
  // Leaves no id for the new task. The refusal comes before submission, which without a link would
  // have answered saved, and it leaves neither a changed plan nor an undo snapshot.
  app.model.next_id = kMaxRecordId;
  const Plan before = app.model;
  Task task;
  task.title = "One too many";
  EXPECT_EQ(save_task_with_undo(app, task, std::nullopt).outcome, SubmitOutcome::refused(ids_exhausted_text()));
  EXPECT_EQ(app.model, before);
  EXPECT_FALSE(app.undo);
  EXPECT_EQ(ids_exhausted_text(), std::string("No more IDs are available in this plan."));
}

}  // namespace
}  // namespace planner::workspace

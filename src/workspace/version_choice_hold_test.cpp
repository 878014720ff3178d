// How long a version choice holds the window's edits, against a real owner that archived a
// conflict pair while synchronising with the loopback test server.

#include <gtest/gtest.h>

#include "workspace/app/settings_action.h"
#include "workspace/components/edit_submission.h"
#include "workspace/testing/synced_app.h"

namespace planner::workspace {
namespace {

// Each test starts with an unresolved conflict pair. choose() starts the resolving action in the
// background and edit() tries to save meanwhile, so the outcome of edit() shows whether edits are
// held.
class VersionChoiceHold : public SyncedAppTest {
 protected:
  // A fatal failure here keeps the test body from running, so choose() can rely on the conflict
  // being there.
  void SetUp() override {
    SyncedAppTest::SetUp();
    ASSERT_TRUE(make_conflict("Changed here", "Changed on the server"));
  }

  // Origin and conflict are dereferenced, so the link must have both. Settings actions have to be
  // disabled as soon as the action starts, before any frame has run.
  void choose(Resolution side, std::string pair_id) {
    const SyncStatus& status = link().sync_status;
    start_settings_action(
        link(), app.services.start_thread,
        SettingsAction{SettingsAction::Resolve{*status.origin, std::move(pair_id), *status.conflict, side}});
    EXPECT_FALSE(settings_actions_enabled(link()));
  }
  // An edit of the visible plan, submitted on the confirmed marker.
  SubmitOutcome edit(const std::string& title) {
    // The plan is set aside before the task is added, so that a refused edit has a confirmed plan
    // to fall back to.
    set_confirmed_aside(app);
    add_task(app.model, title);
    return submit_desktop_edit(app, confirmed_marker());
  }
};

// A pair id that does not match is refused, and no read follows: once the job is gone, the state
// is Idle and an edit saves.
TEST_F(VersionChoiceHold, ARefusedChoiceReleasesEditsAtOnce) {
  choose(Resolution::Server, "not-the-pair");
  ASSERT_TRUE(frames_until([&] { return !link().action_job.has_value(); }));
  EXPECT_EQ(app.notice, LocalError::conflict(Marker{}).display());
  EXPECT_EQ(link().save_state, SaveState::Idle);
  EXPECT_TRUE(settings_actions_enabled(link()));

  EXPECT_EQ(edit("Right after the refusal").kind, SubmitOutcome::Kind::Saved);
  EXPECT_TRUE(has_task(owner_plan().value_or(Plan{}), "Right after the refusal"));
}

TEST_F(VersionChoiceHold, AnAcceptedChoiceHoldsEditsUntilTheForcedReadBringsItsPlan) {
  EXPECT_TRUE(has_task(app.model, "Changed here"));
  choose(Resolution::Server, *link().sync_status.active_pair_id);
  EXPECT_EQ(edit("While the owner chooses").kind, SubmitOutcome::Kind::NotSaved);

  // The end of the job is not the end of the hold: the state moves to Reading, and edits are still
  // refused until it is Idle.
  ASSERT_TRUE(frames_until([&] { return !link().action_job.has_value(); }));
  EXPECT_EQ(link().save_state, SaveState::Reading);
  EXPECT_FALSE(settings_actions_enabled(link()));
  EXPECT_EQ(edit("Before the read").kind, SubmitOutcome::Kind::NotSaved);
  EXPECT_FALSE(has_task(app.model, "Before the read")) << "the confirmed plan is shown again";

  ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle; }));
  EXPECT_TRUE(has_task(app.model, "Changed on the server"));
  EXPECT_FALSE(has_task(app.model, "Changed here"));
  EXPECT_FALSE(link().sync_status.conflict.has_value());
  EXPECT_EQ(edit("After the read").kind, SubmitOutcome::Kind::Saved);
  const Plan owner = owner_plan().value_or(Plan{});
  EXPECT_TRUE(has_task(owner, "After the read"));
  EXPECT_TRUE(has_task(owner, "Changed on the server"));
  // Refused edits are dropped, not queued, so they must not reach the owner after the hold ends.
  for (const char* dropped : {"While the owner chooses", "Before the read"}) EXPECT_FALSE(has_task(owner, dropped));
}

}  // namespace
}  // namespace planner::workspace

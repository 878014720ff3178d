/*
 * Opens an owner on a temporary directory, commits a plan and a sync journal, then opens the
 * directory again and compares what was loaded with what was stored. Nothing but the files carries
 * state from the first owner to the second.
 */
#include "local/state/owner_files_json.h"

#include <gtest/gtest.h>

#include "local/testing/temporary_directory.h"
#include "sync/shared_snapshot.h"

namespace planner {
namespace {

constexpr const char* kOrigin = "https://sync.example.com";

// Goes through the owner's opening steps in order: directory identity, profile lock, then the
// state built with that lock. A failed step trips PLANNER_CHECK.
std::unique_ptr<OwnerState> open_owner(const std::string& dir, const SyncSetting& setting) {
  auto profile = profile_directory_identity(dir);
  PLANNER_CHECK(profile.ok(), "profile directory");
  auto shared = std::make_shared<const ProfileDirectory>(std::move(profile).value());
  auto lock = lock_profile(shared, kWorkspaceFileName, [](const char*) { return std::optional<std::string>(); });
  PLANNER_CHECK(lock.ok(), "profile lock");
  auto state = build_owner_state(std::move(lock).value(), setting);
  PLANNER_CHECK(state.ok(), "owner state");
  return std::move(state).value();
}

TEST(OwnerFilesTest, CommitsAndJournalSurviveARestart) {
  testing::TemporaryDirectory dir;
  const SyncSetting setting = SyncSetting::configured(SyncConfig{kOrigin, "/token", std::nullopt});
  Plan edited;
  (void)edited.add_task("survives", std::nullopt, std::nullopt, false);
  Entry agreed;
  agreed.base = RemoteState{4, snapshot_of_plan(edited)};
  {
    // The inner block destroys this state before the directory is opened again, because open_owner
    // takes the profile lock each time.
    auto state = open_owner(dir.path(), setting);
    EXPECT_TRUE(state->sync_fields.atomic_sync_since_creation);
    ASSERT_TRUE(state->commit_command_plan(edited).ok());
    ASSERT_EQ(state->persist_sync_entries(SyncJournal{{kOrigin, agreed}}), std::nullopt);
  }
  auto restarted = open_owner(dir.path(), setting);
  EXPECT_EQ(restarted->plan(), edited);
  EXPECT_TRUE(restarted->sync_fields.atomic_sync_since_creation);
  EXPECT_EQ(restarted->sync_engine.entries, (SyncJournal{{kOrigin, agreed}}));
  // The restarted owner's sequence is 0 although a plan was committed before.
  EXPECT_EQ(restarted->marker.sequence, 0u);
}

}  // namespace
}  // namespace planner

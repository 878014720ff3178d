/*
 * Checks on a real temporary directory that a plan and a journal stored by one owner state are
 * read back by the next, while the marker starts over.
 */
#include "owner/state/owner_state_loading.h"

#include <gtest/gtest.h>

#include "owner/state/testing/disk_owner.h"
#include "sync/shared_snapshot.h"
#include "tests/support/error_of.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using testing::error_of;

constexpr const char* kOrigin = "https://sync.example.com";

TEST(OwnerFilesTest, CommitsAndJournalSurviveARestart) {
  testing::TemporaryDirectory dir;
  const SyncSetting setting = SyncSetting::configured(SyncConfig{kOrigin, "/token", std::nullopt});
  Plan edited;
  (void)edited.add_task("survives", std::nullopt, std::nullopt, false);
  Entry agreed;
  agreed.base = RemoteState{4, snapshot_of_plan(edited)};
  {
    // The scope destroys the first state before the directory is opened again, so what the second
    // one holds can only come from disk.
    auto state = testing::open_disk_owner(dir.path(), setting);
    EXPECT_TRUE(state->sync_fields.atomic_sync_since_creation);
    ASSERT_TRUE(state->commit_command_plan(edited).ok());
    ASSERT_EQ(error_of(state->persist_sync_entries(SyncJournal{{kOrigin, agreed}})), std::nullopt);
  }
  auto restarted = testing::open_disk_owner(dir.path(), setting);
  EXPECT_EQ(restarted->plan(), edited);
  EXPECT_TRUE(restarted->sync_fields.atomic_sync_since_creation);
  EXPECT_EQ(restarted->sync_engine.entries, (SyncJournal{{kOrigin, agreed}}));
  // The commit had taken the first state to sequence 1; the count is not carried across a restart.
  EXPECT_EQ(restarted->marker.sequence, 0u);
}

}  // namespace
}  // namespace planner

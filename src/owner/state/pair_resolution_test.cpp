/*
 * Conflict pairs are settled for one side or the other, and automatic plan changes are noted in
 * the journal, against an owner whose two profile files live in memory. Each fixture fills the
 * disk, builds the owner from it, calls the code under test and then compares three things: the
 * engine's entries, the plan and the files. Memory and disk must agree after a success, and both
 * must stay as they were after a refusal or a failed write. The first fixture follows one origin
 * with an active pair, the second follows two origins through housekeeping.
 */
#include <gtest/gtest.h>

#include "owner/state/owner_state.h"
#include "owner/state/testing/memory_profile_files.h"
#include "owner/state/testing/plan_fixtures.h"
#include "sync/journal_records.h"
#include "sync/shared_snapshot.h"
#include "tests/support/error_of.h"

namespace planner {
namespace {

using testing::error_of;
using testing::kOrigin;
using testing::MemoryDisk;
using testing::plan_with_tasks;
using testing::state_over;

// One origin whose pair 0 is active: the local side is the owner's plan, the server at
// revision 5 holds other content.
class PairResolutionTest : public ::testing::Test {
 protected:
  // The disk has to be filled before state_over runs, because the owner is built from what the
  // disk holds at that moment.
  void SetUp() override {
    local_plan_ = plan_with_tasks({"mine"});
    // The dark flag and the reminders are not part of the shared snapshot. They are set here so
    // that a resolution which replaced the whole plan with the server's content would be noticed.
    local_plan_.dark = false;
    local_plan_.reminders.push_back(Reminder{1, DateTime{}, "mine"});
    server_ = RemoteState{5, snapshot_of_plan(plan_with_tasks({"theirs", "and more"}))};
    Entry entry;
    // Base revision 3 and server revision 5 differ so that a test can tell them apart: the status
    // reports 3 while the pair is active and 5 once it has been resolved for the local side.
    entry.base = RemoteState{3, snapshot_of_plan(Plan{})};
    entry.copies.push_back(ConflictCopy{snapshot_of_plan(local_plan_), server_});
    entry.active_conflict = 0;
    disk_->sync = SyncJournal{{kOrigin, entry}};
    disk_->workspace = WorkspaceDocument{local_plan_, SyncFields{}};
    disk_->workspace->sync.verified_sync_origins.insert(kOrigin);
    state_ = state_over(disk_, testing::configured_setting());
  }

  // Dereferences without a check, so the engine must hold a record for its origin. The reference
  // goes straight into the engine's entries, so a fresh call after a resolution shows the new
  // record.
  const Entry& entry() const { return *state_->sync_engine.origin_entry(); }
  // The identity depends on the origin, the index and the content of the pair. The index is not
  // checked and must be below copies.size().
  std::string pair_id(std::size_t index) const {
    return testing::test_pair_id(kOrigin, index, entry().copies[index]).value();
  }
  // Makes the plan differ from the local half of pair 0. A failed ASSERT leaves this helper only,
  // and the calling test runs on.
  void edit_plan() { ASSERT_TRUE(state_->commit_command_plan(plan_with_tasks({"mine", "edited"})).ok()); }

  Plan local_plan_;
  RemoteState server_;
  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  std::unique_ptr<OwnerState> state_;
};

TEST_F(PairResolutionTest, WrongOriginIndexOrIdentityIsAConflictAndChangesNothing) {
  // A copy of the disk itself, not of the shared pointer, since the owner writes through that
  // pointer and would change both sides of the later comparison.
  const MemoryDisk files = *disk_;
  const std::string id = pair_id(0);
  std::string upper = id;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The refusal carries the owner's current marker, so the expected error can be built once: none
  // of the lookups below moves the marker.
  const LocalError conflict = LocalError::conflict(state_->marker);

  // One argument is wrong at a time: another origin, index 1 when only pair 0 exists, an identity
  // one character too long, and the identity in capitals. The identity has to match exactly,
  // including case.
  EXPECT_EQ(state_->find_archived_pair("https://other", 0, id).error(), conflict);
  EXPECT_EQ(state_->find_archived_pair(kOrigin, 1, id).error(), conflict);
  EXPECT_EQ(state_->find_archived_pair(kOrigin, 0, id + "0").error(), conflict);
  EXPECT_EQ(state_->find_archived_pair(kOrigin, 0, upper).error(), conflict);
  ASSERT_TRUE(state_->find_archived_pair(kOrigin, 0, id).ok());
  EXPECT_EQ(*state_->find_archived_pair(kOrigin, 0, id).value(), entry().copies[0]);

  // The arguments that matched a moment ago find nothing once the engine has been rebuilt without
  // its records, and the answer is the same conflict error.
  state_->sync_engine = new_sync_engine(std::nullopt, state_->sync_setting, random_id_bytes);
  EXPECT_EQ(state_->find_archived_pair(kOrigin, 0, id).error(), conflict);
  EXPECT_TRUE(disk_->same_files(files));
}

TEST_F(PairResolutionTest, AnIndexThatIsNotTheActivePairIsRefused) {
  const MemoryDisk files = *disk_;
  const SyncJournal entries = state_->sync_engine.entries;
  // Pair 0 is active, so index 1 is refused before anything is stored. Both disk and memory are
  // compared because a half-done change could show in just one of them.
  EXPECT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 1, Resolution::Local)),
            Issue::of(IssueKind::Protocol));
  EXPECT_TRUE(disk_->same_files(files));
  EXPECT_EQ(state_->sync_engine.entries, entries);
}

TEST_F(PairResolutionTest, LocalWithoutEditsQueuesTheCurrentPlanOverTheServerState) {
  // The gate and the retry time start at values that the resolution must overwrite. Afterwards the
  // gate is Unconfirmed and the retry time is zero, so a read is due at once and comes before the
  // queued write.
  state_->sync_engine.write_gate = WriteGate::AfterConflict;
  state_->sync_engine.retry_at = std::chrono::seconds(9);
  const Marker marker = state_->marker;
  ASSERT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 0, Resolution::Local)), std::nullopt);

  // The plan still equals the local half of pair 0, so no second pair is needed. Resolving clears
  // active_conflict but keeps the archived pair.
  EXPECT_EQ(entry().copies.size(), 1u);
  EXPECT_EQ(entry().active_conflict, std::nullopt);
  // The server state seen in the pair becomes the agreed base, which is why the queued write names
  // revision 5 and not the old base 3.
  EXPECT_EQ(entry().base, server_);
  ASSERT_TRUE(entry().pending.has_value());
  EXPECT_EQ(entry().pending->base_revision, 5u);
  EXPECT_EQ(entry().pending->snapshot, snapshot_of_plan(local_plan_));
  EXPECT_EQ(entry().pending->operation_id, "5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c");
  EXPECT_EQ(disk_->sync, state_->sync_engine.entries);
  EXPECT_EQ(state_->plan(), local_plan_);
  // Choosing the local side changes the journal and not the plan, so the marker stays where it
  // was.
  EXPECT_EQ(state_->marker, marker);
  EXPECT_EQ(state_->sync_engine.write_gate, WriteGate::Unconfirmed);
  EXPECT_EQ(state_->sync_engine.retry_at, SyncClock(0));

  SyncStatus status = state_->build_sync_status().value();
  EXPECT_EQ(status.revision, 5u);
  EXPECT_TRUE(status.pending);
  EXPECT_EQ(status.conflict, std::nullopt);
  EXPECT_EQ(status.active_pair_id, std::nullopt);
  EXPECT_EQ(status.copies, (std::map<std::string, std::vector<std::uint64_t>>{{kOrigin, {5}}}));
}

TEST_F(PairResolutionTest, LocalAfterEditsArchivesThemAsANewPairFirst) {
  // After the edit, pair 0 no longer holds what the owner has now. The edited plan is archived
  // with the same server state as pair 1, and that same edited plan is what gets queued.
  edit_plan();
  const SyncSnapshot edited = snapshot_of_plan(state_->plan());
  ASSERT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 0, Resolution::Local)), std::nullopt);
  ASSERT_EQ(entry().copies.size(), 2u);
  EXPECT_EQ(entry().copies[1], (ConflictCopy{edited, server_}));
  EXPECT_EQ(entry().active_conflict, std::nullopt);
  EXPECT_EQ(entry().pending->snapshot, edited);
  EXPECT_EQ(disk_->sync, state_->sync_engine.entries);
}

TEST_F(PairResolutionTest, ServerTakesTheServerSnapshotJournaledThroughBothFiles) {
  const Marker marker = state_->marker;
  ASSERT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 0, Resolution::Server)), std::nullopt);
  EXPECT_EQ(snapshot_of_plan(state_->plan()), *server_.snapshot);
  EXPECT_FALSE(state_->plan().dark);
  EXPECT_EQ(state_->plan().reminders, local_plan_.reminders);
  // Here the plan itself changes, so the marker moves on by exactly one.
  EXPECT_EQ(state_->marker.sequence, marker.sequence + 1);
  EXPECT_EQ(entry().base, server_);
  EXPECT_EQ(entry().active_conflict, std::nullopt);
  EXPECT_EQ(entry().pending, std::nullopt);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
  EXPECT_EQ(disk_->sync, state_->sync_engine.entries);
  // The workspace file carries the entry that the pull leads to, so that entry is still known if
  // the owner stops between writing the two files. It remains after a complete pull until recovery
  // removes it.
  ASSERT_TRUE(disk_->workspace->sync.incoming_sync.has_value());
  EXPECT_EQ(disk_->workspace->sync.incoming_sync->after, entry());

  // The next request's recovery finds the pull published and removes the record.
  EXPECT_EQ(error_of(state_->recover_workspace_journal()), std::nullopt);
  EXPECT_EQ(disk_->workspace->sync.incoming_sync, std::nullopt);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
}

TEST_F(PairResolutionTest, ServerOfAnEmptyServerEmptiesTheSharedPart) {
  Entry empty_server = entry();
  // Revision 0 without a snapshot stands for a server that holds nothing. The altered record is
  // put into the engine's memory alone, which is where the resolution reads the pair from.
  empty_server.copies[0].remote = RemoteState{0, std::nullopt};
  state_->sync_engine.entries[kOrigin] = empty_server;
  ASSERT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 0, Resolution::Server)), std::nullopt);
  EXPECT_TRUE(snapshot_is_blank(snapshot_of_plan(state_->plan())));
  EXPECT_FALSE(state_->plan().dark);
  EXPECT_EQ(state_->plan().reminders, local_plan_.reminders);
  EXPECT_EQ(entry().base, (RemoteState{0, std::nullopt}));
}

TEST_F(PairResolutionTest, ServerAfterEditsKeepsTheEditsAsAPair) {
  edit_plan();
  const SyncSnapshot edited = snapshot_of_plan(state_->plan());
  ASSERT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 0, Resolution::Server)), std::nullopt);
  ASSERT_EQ(entry().copies.size(), 2u);
  // Taking the server's side replaces the plan, so edits made since pair 0 was archived would be
  // lost without this second pair.
  EXPECT_EQ(entry().copies[1].local, edited);
  EXPECT_EQ(snapshot_of_plan(state_->plan()), *server_.snapshot);
}

TEST_F(PairResolutionTest, AFailedStoreLeavesTheRecordAsItWas) {
  const SyncJournal entries = state_->sync_engine.entries;
  // An older issue is planted to show that the resolution clears it, and that the storage failure
  // is reported through the return value instead.
  state_->sync_engine.issue = Issue::of(IssueKind::Network);
  disk_->fail_writes_from_now();
  const MemoryDisk files = *disk_;
  EXPECT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 0, Resolution::Local)),
            Issue::of(IssueKind::Storage));
  EXPECT_EQ(state_->sync_engine.entries, entries);
  EXPECT_TRUE(disk_->same_files(files));
  EXPECT_EQ(state_->sync_engine.issue, std::nullopt);

  // The server side touches the plan as well, so the plan and the incoming_sync field must also be
  // unchanged when the write fails.
  const Plan plan = state_->plan();
  EXPECT_EQ(error_of(resolve_active_pair(state_->sync_engine, *state_, 0, Resolution::Server)),
            Issue::of(IssueKind::Storage));
  EXPECT_EQ(state_->plan(), plan);
  EXPECT_EQ(state_->sync_engine.entries, entries);
  EXPECT_EQ(state_->sync_fields.incoming_sync, std::nullopt);
}

TEST_F(PairResolutionTest, StatusNamesTheActivePairAndCachesIdentities) {
  SyncStatus status = state_->build_sync_status().value();
  EXPECT_EQ(status.origin, kOrigin);
  EXPECT_EQ(status.revision, 3u);
  EXPECT_EQ(status.conflict, 0u);
  EXPECT_EQ(status.active_pair_id, pair_id(0));
  auto ids = state_->refresh_pair_ids(status);
  EXPECT_EQ(ids.value(), (std::map<std::string, std::vector<std::string>>{{kOrigin, {pair_id(0)}}}));

  // A pair appended later is added; earlier identities are kept, not recomputed.
  Entry grown = entry();
  grown.copies.push_back(ConflictCopy{snapshot_of_plan(Plan{}), RemoteState{7, snapshot_of_plan(Plan{})}});
  grown.active_conflict = 5;  // beyond the pairs: no active identity
  state_->sync_engine.entries[kOrigin] = grown;
  // A planted value makes reuse visible: index 0 must come back as "cached", while index 1, which
  // has no identity yet, is computed.
  state_->pair_id_cache[kOrigin][0] = "cached";
  status = state_->build_sync_status().value();
  EXPECT_EQ(status.conflict, 5u);
  EXPECT_EQ(status.active_pair_id, std::nullopt);
  EXPECT_EQ(state_->refresh_pair_ids(status).value().at(kOrigin), (std::vector<std::string>{"cached", pair_id(1)}));

  // With pair 1 active the status needs that pair's identity, and a failure to produce it becomes
  // the error of the whole status rather than a missing active_pair_id.
  state_->pair_id_for = [](std::string_view, std::size_t, const ConflictCopy&) {
    return Result<std::string, LocalError>(err(LocalError::storage("cannot write")));
  };
  grown.active_conflict = 1;
  state_->sync_engine.entries[kOrigin] = grown;
  EXPECT_EQ(state_->build_sync_status().error(), LocalError::storage("cannot write"));
}

// Housekeeping of the clock's automatic changes.
class HousekeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s0_ = plan_with_tasks({"a"});
    s1_ = plan_with_tasks({"a", "clock 1"});
    s2_ = plan_with_tasks({"a", "clock 1", "clock 2"});
    // Both origins agree on s0_, so a change starting from s0_ continues from either base. No
    // origin is marked as verified; atomic_sync_since_creation is what lets them qualify.
    Entry agreed;
    agreed.base = RemoteState{2, snapshot_of_plan(s0_)};
    disk_->sync = SyncJournal{{"https://a", agreed}, {"https://b", agreed}};
    disk_->workspace = WorkspaceDocument{s0_, SyncFields{}};
    disk_->workspace->sync.atomic_sync_since_creation = true;
  }
  // Builds another owner from the disk as it is now, so a test can alter the files and call this
  // again.
  std::unique_ptr<OwnerState> state() { return state_over(disk_, testing::configured_setting("https://a")); }
  std::optional<Housekeeping> housekeeping_of(const OwnerState& state, const char* origin) {
    return state.sync_engine.entries.at(origin).housekeeping;
  }

  Plan s0_, s1_, s2_;
  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
};

TEST_F(HousekeepingTest, RecordsAChainOfAutomaticChanges) {
  auto owner = state();
  const Housekeeping first{snapshot_of_plan(s0_), snapshot_of_plan(s1_)};
  // The change starts at the agreed snapshot, so both origins get the record, although the engine
  // is set up for the first one. One stored journal raises sync_generation to 1.
  ASSERT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, s0_, s1_)), std::nullopt);
  EXPECT_EQ(housekeeping_of(*owner, "https://a"), first);
  EXPECT_EQ(housekeeping_of(*owner, "https://b"), first);
  EXPECT_EQ(disk_->sync, owner->sync_engine.entries);
  EXPECT_EQ(owner->sync_generation, 1u);

  const int writes = disk_->writes;
  // Repeating the same step gives the same record, and an unchanged journal is not written again.
  ASSERT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, s0_, s1_)), std::nullopt);
  EXPECT_EQ(disk_->writes, writes);

  // The new step starts where the recorded one ended, at s1_, so the chain holds. The record then
  // keeps the latest step, s1_ to s2_, and not the whole span from s0_.
  ASSERT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, s1_, s2_)), std::nullopt);
  EXPECT_EQ(housekeeping_of(*owner, "https://a"), (Housekeeping{snapshot_of_plan(s1_), snapshot_of_plan(s2_)}));

  // A user's edit breaks the chain.
  Plan edited = plan_with_tasks({"a", "user"});
  Plan edited_then_clock = plan_with_tasks({"a", "user", "clock"});
  const SyncJournal entries = owner->sync_engine.entries;
  // The starting plan is neither the agreed s0_ nor the chain's end s2_, so the records stay and
  // the call still succeeds.
  ASSERT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, edited, edited_then_clock)), std::nullopt);
  EXPECT_EQ(owner->sync_engine.entries, entries);
}

TEST_F(HousekeepingTest, OnlyQualifyingRecordsReceiveIt) {
  (*disk_->sync)["https://b"].copies.push_back(
      ConflictCopy{snapshot_of_plan(s0_), RemoteState{3, snapshot_of_plan(s2_)}});
  (*disk_->sync)["https://b"].active_conflict = 0;
  // The second origin has an active conflict, which keeps it from receiving the record even though
  // its base matches.
  auto owner = state();
  ASSERT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, s0_, s1_)), std::nullopt);
  EXPECT_TRUE(housekeeping_of(*owner, "https://a").has_value());
  EXPECT_FALSE(housekeeping_of(*owner, "https://b").has_value());

  disk_->workspace->sync.atomic_sync_since_creation = false;
  // Now neither origin qualifies: the first is unverified, and the second is verified but still in
  // conflict. So no journal is written.
  disk_->workspace->sync.verified_sync_origins = {"https://b"};
  (*disk_->sync)["https://a"].housekeeping.reset();
  auto unverified = state();
  const int writes = disk_->writes;
  ASSERT_EQ(error_of(record_housekeeping(unverified->sync_engine, *unverified, s0_, s1_)), std::nullopt);
  EXPECT_EQ(disk_->writes, writes);
}

TEST_F(HousekeepingTest, NothingIsWrittenWithoutARealChangeOrRecords) {
  auto owner = state();
  Plan dark = s0_;
  // This flag is not in the snapshot, so before and after are equal and there is nothing to
  // record.
  dark.dark = false;
  ASSERT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, s0_, dark)), std::nullopt);
  Plan beyond = s1_;
  // A plan whose next_id has reached the limit is passed over without an error.
  beyond.next_id = kSyncNextIdLimit;
  ASSERT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, s0_, beyond)), std::nullopt);
  EXPECT_EQ(disk_->writes, 0);

  disk_->sync.reset();
  auto no_records = state();
  ASSERT_EQ(error_of(record_housekeeping(no_records->sync_engine, *no_records, s0_, s1_)), std::nullopt);
  no_records->sync_engine = new_sync_engine(std::nullopt, no_records->sync_setting, random_id_bytes);
  ASSERT_EQ(error_of(record_housekeeping(no_records->sync_engine, *no_records, s0_, s1_)), std::nullopt);
  EXPECT_EQ(disk_->writes, 0);
}

TEST_F(HousekeepingTest, AFailedWriteKeepsTheRecords) {
  auto owner = state();
  const SyncJournal entries = owner->sync_engine.entries;
  disk_->fail_writes_from_now();
  EXPECT_EQ(error_of(record_housekeeping(owner->sync_engine, *owner, s0_, s1_)), Issue::of(IssueKind::Storage));
  EXPECT_EQ(owner->sync_engine.entries, entries);
  // The generation counts stored changes, so a failed write must not raise it.
  EXPECT_EQ(owner->sync_generation, 0u);
}

}  // namespace
}  // namespace planner

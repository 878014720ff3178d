/*
 * Checks over an in-memory disk what the owner state's commits change when they succeed and what
 * they leave alone when they fail. state_over builds a state from whatever the shared disk holds
 * at that moment, so tests seed disk_ first and read it again afterwards to see what was written.
 * Failure tests take an Observed before the refused call and compare it with a second one taken
 * after.
 */
#include "owner/state/owner_state.h"

#include <gtest/gtest.h>

#include "owner/state/testing/memory_profile_files.h"
#include "owner/state/testing/plan_fixtures.h"
#include "sync/shared_snapshot.h"
#include "tests/support/error_of.h"

namespace planner {
namespace {

using testing::error_of;
using testing::kOrigin;
using testing::MemoryDisk;
using testing::plan_with_tasks;
using testing::state_over;

// Everything a failed commit must leave alone.
struct Observed {
  Plan plan;
  Marker marker;
  SyncFields fields;
  SyncJournal entries;
  std::uint64_t generation;
  // Held by value, so later writes to the live disk do not alter what was observed.
  MemoryDisk disk;

  static Observed of(const OwnerState& state, const MemoryDisk& disk) {
    return Observed{state.plan(),          state.marker, state.sync_fields, state.sync_engine.entries,
                    state.sync_generation, disk};
  }
  void expect_same(const Observed& other) const {
    EXPECT_EQ(plan, other.plan);
    EXPECT_EQ(marker, other.marker);
    EXPECT_EQ(fields, other.fields);
    EXPECT_EQ(entries, other.entries);
    EXPECT_EQ(generation, other.generation);
    // Only the files are compared, because the disk also carries test bookkeeping such as its
    // write count and the point from which writes fail.
    EXPECT_TRUE(disk.same_files(other.disk));
  }
};

class OwnerStateTest : public ::testing::Test {
 protected:
  // Shared between the test and the states built over it; a second state over the same disk
  // behaves like a restarted owner.
  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
};

TEST_F(OwnerStateTest, StartsWithARandomIncarnationAndSequenceZero) {
  auto state = state_over(disk_, SyncSetting::off());
  EXPECT_EQ(state->marker.sequence, 0u);
  // The fixture's bytes rise by one from 0xA0, so index 15 holds 0xA0 + 15 = 0xAF; checking both
  // ends would expose a short or shifted fill.
  EXPECT_EQ(state->marker.incarnation[0], 0xA0);
  EXPECT_EQ(state->marker.incarnation[15], 0xAF);

  OwnerStartInputs broken_random;
  // No files are supplied, since the random source is the first thing that can fail. Its own error
  // is replaced by a fixed text.
  broken_random.random = [](std::span<std::uint8_t>) { return Status<IoError>(err(IoError::from_os(5))); };
  auto refused = assemble_owner_state(std::move(broken_random));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), LocalError::unavailable("unexpected situation"));

  OwnerStartInputs unreadable_fields;
  // This source reports success without writing a byte, which takes assembly past the first
  // failure and on to the fields' error, whose text must reach the client.
  unreadable_fields.random = [](std::span<std::uint8_t>) { return Status<IoError>(Unit{}); };
  unreadable_fields.sync_fields = err(AnyError(IoError(IoErrorKind::InvalidData, "bad fields at line 3")));
  auto pending = assemble_owner_state(std::move(unreadable_fields));
  ASSERT_FALSE(pending.ok());
  EXPECT_EQ(pending.error(), LocalError::confirmation_pending("bad fields at line 3"));
}

TEST_F(OwnerStateTest, SavingWithTheCurrentMarkerAdvancesItAndAStaleOneConflicts) {
  auto state = state_over(disk_, SyncSetting::off());
  const Marker first = state->marker;
  Plan edited = plan_with_tasks({"write report"});
  auto saved = state->commit_saved_plan(first, edited);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->incarnation, first.incarnation);
  EXPECT_EQ(saved->sequence, 1u);
  EXPECT_EQ(state->marker, saved.value());
  EXPECT_EQ(state->plan(), edited);
  EXPECT_EQ(disk_->workspace->plan, edited);

  Observed before = Observed::of(*state, *disk_);
  // `first` still says sequence 0 while the state is at 1. The conflict carries the current
  // marker, so the client learns what it has to catch up with.
  auto stale = state->commit_saved_plan(first, plan_with_tasks({"other"}));
  ASSERT_FALSE(stale.ok());
  EXPECT_EQ(stale.error(), LocalError::conflict(saved.value()));
  before.expect_same(Observed::of(*state, *disk_));

  Marker other_owner = saved.value();
  // The sequence still matches here and only one bit of the incarnation differs, so a marker from
  // another owner run is refused even when the counts agree.
  other_owner.incarnation[0] ^= 1;
  EXPECT_EQ(state->commit_saved_plan(other_owner, edited).error().kind(), LocalError::Kind::Conflict);
}

TEST_F(OwnerStateTest, InvalidPlansAreRefusedAndValidOnesNormalised) {
  auto state = state_over(disk_, SyncSetting::off());
  Plan invalid = plan_with_tasks({"a"});
  // Equal start and end make the plan invalid. The marker passed below is current, so the refusal
  // can only come from validation.
  invalid.work_end = invalid.work_start;
  Observed before = Observed::of(*state, *disk_);
  auto refused = state->commit_saved_plan(state->marker, invalid);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind(), LocalError::Kind::InvalidPlan);
  before.expect_same(Observed::of(*state, *disk_));

  Plan low_next_id = plan_with_tasks({"a", "b"});
  // A next_id of 1 would hand out an id the two tasks already use. The commit raises it to 3
  // instead of refusing the plan.
  low_next_id.next_id = 1;
  ASSERT_TRUE(state->commit_saved_plan(state->marker, low_next_id).ok());
  EXPECT_EQ(state->plan().next_id, 3u);
}

TEST_F(OwnerStateTest, EveryCommitRefusesAnExhaustedMarkerBeforeWriting) {
  auto state = state_over(disk_, SyncSetting::off());
  // Set directly, as counting up to the last sequence is not practical. A commit would need one
  // more step than is left.
  state->marker.sequence = kLastMarkerSequence;
  Observed before = Observed::of(*state, *disk_);
  const LocalError exhausted = LocalError::storage("marker exhausted");
  const Plan changed = plan_with_tasks({"a"});
  EXPECT_EQ(state->commit_saved_plan(state->marker, changed).error(), exhausted);
  EXPECT_EQ(state->commit_command_plan(changed).error(), exhausted);
  EXPECT_EQ(error_of(state->commit_clock_plan(changed)), exhausted);
  // The server path answers with an Issue, not a LocalError, so the text "marker exhausted" is not
  // visible here.
  EXPECT_EQ(error_of(state->commit_server_plan(changed)), Issue::of(IssueKind::Storage));
  // Zero writes shows that the check runs ahead of the disk access, not that a write was undone.
  EXPECT_EQ(disk_->writes, 0);
  before.expect_same(Observed::of(*state, *disk_));
}

TEST_F(OwnerStateTest, AFailedWriteLeavesPlanMarkerFieldsAndFilesUnchanged) {
  // Housekeeping outstanding and a legacy snapshot: a changed plan would capture and drop them.
  const SyncSnapshot agreed = snapshot_of_plan(Plan{});
  Entry entry;
  entry.base = RemoteState{4, agreed};
  entry.housekeeping = Housekeeping{agreed, snapshot_of_plan(plan_with_tasks({"clock"}))};
  disk_->sync = SyncJournal{{kOrigin, entry}};
  disk_->workspace = WorkspaceDocument{Plan{}, SyncFields{}};
  disk_->workspace->sync.legacy_before_clock = agreed;
  auto state = state_over(disk_, testing::configured_setting());

  // Writes start failing only once the state is built, so assembly itself runs on a working disk.
  disk_->fail_writes_from_now();
  Observed before = Observed::of(*state, *disk_);
  auto saved = state->commit_saved_plan(state->marker, plan_with_tasks({"a"}));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), LocalError::storage(testing::MemoryProfileFiles::full().text()));
  before.expect_same(Observed::of(*state, *disk_));
  EXPECT_EQ(state->commit_command_plan(plan_with_tasks({"b"})).error().kind(), LocalError::Kind::Storage);
  EXPECT_EQ(error_of(state->commit_clock_plan(plan_with_tasks({"c"})))->kind(), LocalError::Kind::Storage);
  EXPECT_EQ(error_of(state->begin_incoming_sync(plan_with_tasks({"d"}), kOrigin, state->sync_engine.entries, entry)),
            Issue::of(IssueKind::Storage));
  // An empty journal would wipe the engine's entry if it were taken into memory before the write
  // succeeded; the comparison below would then fail.
  EXPECT_EQ(error_of(state->persist_sync_entries(SyncJournal{})), Issue::of(IssueKind::Storage));
  EXPECT_EQ(error_of(state->write_workspace_metadata())->kind(), LocalError::Kind::Storage);
  before.expect_same(Observed::of(*state, *disk_));

  // The same marker works once the disk does.
  disk_->fail_from_write.reset();
  // The marker from before the failures is still current, because none of the refused commits
  // advanced it.
  EXPECT_TRUE(state->commit_saved_plan(before.marker, plan_with_tasks({"a"})).ok());
}

TEST_F(OwnerStateTest, AChangedSnapshotCapturesHousekeepingOfEveryOrigin) {
  const SyncSnapshot agreed = snapshot_of_plan(Plan{});
  const Housekeeping a{agreed, snapshot_of_plan(plan_with_tasks({"x"}))};
  const Housekeeping b{agreed, snapshot_of_plan(plan_with_tasks({"y"}))};
  Entry with_a, with_b, without;
  // The third entry has an agreed base but nothing outstanding, so it must not appear in the
  // captured cleanup.
  with_a.base = with_b.base = without.base = RemoteState{1, agreed};
  with_a.housekeeping = a;
  with_b.housekeeping = b;
  disk_->sync = SyncJournal{{"https://a", with_a}, {"https://b", with_b}, {"https://c", without}};
  disk_->workspace = WorkspaceDocument{Plan{}, SyncFields{}};
  disk_->workspace->sync.legacy_before_clock = agreed;
  auto state = state_over(disk_, testing::configured_setting("https://a"));

  // An interface-only change keeps the fields as they are.
  Plan dark = Plan{};
  dark.dark = false;
  ASSERT_TRUE(state->commit_command_plan(dark).ok());
  EXPECT_EQ(state->sync_fields.manual_cleanup, std::nullopt);
  EXPECT_EQ(state->sync_fields.legacy_before_clock, agreed);

  ASSERT_TRUE(state->commit_command_plan(plan_with_tasks({"edit"})).ok());
  ManualCleanup expected{{{"https://a", a}, {"https://b", b}}};
  EXPECT_EQ(disk_->workspace->sync.manual_cleanup, expected);
  EXPECT_EQ(disk_->workspace->sync.legacy_before_clock, std::nullopt);
  EXPECT_EQ(state->sync_fields, disk_->workspace->sync);
}

TEST_F(OwnerStateTest, WithoutHousekeepingNoCleanupIsWritten) {
  // The disk starts without a journal, so no entry has housekeeping to capture even though the
  // shared snapshot changes.
  auto state = state_over(disk_, testing::configured_setting());
  ASSERT_TRUE(state->commit_command_plan(plan_with_tasks({"edit"})).ok());
  EXPECT_EQ(disk_->workspace->sync.manual_cleanup, std::nullopt);
}

TEST_F(OwnerStateTest, LocalChangesMoveTheNextAttemptUnlessABackOffRuns) {
  // The test holds the clock still at 200 ms, which makes the expected attempt times exact.
  auto elapsed = std::make_shared<SyncClock>(std::chrono::milliseconds(200));
  auto state = state_over(disk_, testing::configured_setting(), elapsed);
  state->sync_engine.retry_at = std::chrono::seconds(15);

  Plan settings_only;
  settings_only.dark = false;
  ASSERT_TRUE(state->commit_command_plan(settings_only).ok());
  // The dark setting is not part of the shared snapshot, so there is nothing new to send and the
  // 15 s stay.
  EXPECT_EQ(state->sync_engine.retry_at, std::chrono::seconds(15));

  ASSERT_TRUE(state->commit_command_plan(plan_with_tasks({"a"})).ok());
  // 200 ms now plus the 500 ms delay gives 700 ms, which brings the attempt forward from 15 s.
  EXPECT_EQ(state->sync_engine.retry_at, std::chrono::milliseconds(700));

  // A failure count above zero means a back-off is running; the edit below changes the snapshot,
  // yet the attempt stays at 4 s.
  state->sync_engine.failures = 2;
  state->sync_engine.retry_at = std::chrono::seconds(4);
  ASSERT_TRUE(state->commit_command_plan(plan_with_tasks({"a", "b"})).ok());
  EXPECT_EQ(state->sync_engine.retry_at, std::chrono::seconds(4));

  // With the back-off cleared, the time stays at 4 s for another reason: a plan from the server is
  // not a local change that needs sending.
  state->sync_engine.failures = 0;
  ASSERT_FALSE(error_of(state->begin_incoming_sync(plan_with_tasks({"server"}), kOrigin, {}, Entry{})));
  EXPECT_EQ(state->sync_engine.retry_at, std::chrono::seconds(4));

  auto off = state_over(std::make_shared<MemoryDisk>(), SyncSetting::off(), elapsed);
  ASSERT_TRUE(off->commit_command_plan(plan_with_tasks({"a"})).ok());
  // Without an origin nothing is scheduled, so the time keeps its initial zero instead of becoming
  // 700 ms.
  EXPECT_EQ(off->sync_engine.retry_at, SyncClock(0));
}

TEST_F(OwnerStateTest, ANextIdWithItsTopBitSetIsALocalSnapshotIssue) {
  auto state = state_over(disk_, testing::configured_setting());
  Plan huge;
  huge.next_id = kSyncNextIdLimit;
  // The commit itself succeeds: the limit stops synchronisation, not local saving.
  ASSERT_TRUE(state->commit_command_plan(huge).ok());
  EXPECT_EQ(state->sync_engine.issue, Issue::of(IssueKind::LocalSnapshot));

  auto with_issue = state_over(std::make_shared<MemoryDisk>(), testing::configured_setting());
  // A problem that already stands is kept; the limit check must not hide it behind its own.
  with_issue->sync_engine.issue = Issue::of(IssueKind::Network);
  ASSERT_TRUE(with_issue->commit_command_plan(huge).ok());
  EXPECT_EQ(with_issue->sync_engine.issue, Issue::of(IssueKind::Network));

  // Assembly applies the same check to a plan read from disk, and again only when an origin is
  // configured.
  disk_->workspace = WorkspaceDocument{huge, SyncFields{}};
  EXPECT_EQ(state_over(disk_, testing::configured_setting())->sync_engine.issue, Issue::of(IssueKind::LocalSnapshot));
  EXPECT_EQ(state_over(disk_, SyncSetting::off())->sync_engine.issue, std::nullopt);
}

TEST_F(OwnerStateTest, ServerPlansCarryTheirIncomingRecordOrLeaveNone) {
  disk_->workspace = WorkspaceDocument{Plan{}, SyncFields{}};
  // Seeded to show both outcomes: the legacy snapshot survives the failed write and is dropped by
  // the successful one.
  disk_->workspace->sync.legacy_before_clock = snapshot_of_plan(Plan{});
  auto state = state_over(disk_, testing::configured_setting());
  Entry before;
  before.base = RemoteState{0, std::nullopt};
  Entry after;
  after.base = RemoteState{3, snapshot_of_plan(plan_with_tasks({"server"}))};
  const SyncJournal journal{{kOrigin, before}};

  disk_->fail_writes_from_now();
  EXPECT_EQ(error_of(state->begin_incoming_sync(plan_with_tasks({"server"}), kOrigin, journal, after)),
            Issue::of(IssueKind::Storage));
  EXPECT_EQ(state->sync_fields.incoming_sync, std::nullopt);
  EXPECT_EQ(state->sync_fields.legacy_before_clock, snapshot_of_plan(Plan{}));
  EXPECT_EQ(state->marker.sequence, 0u);

  disk_->fail_from_write.reset();
  // The same call is repeated with the same arguments, which works because the failed attempt left
  // no record behind.
  ASSERT_FALSE(error_of(state->begin_incoming_sync(plan_with_tasks({"server"}), kOrigin, journal, after)));
  EXPECT_EQ(state->marker.sequence, 1u);
  EXPECT_EQ(disk_->workspace->plan, plan_with_tasks({"server"}));
  // The record holds the origin's entry from the passed journal next to the one that is to replace
  // it, so recovery after a restart can bring sync.json into line with the plan already written.
  EXPECT_EQ(disk_->workspace->sync.incoming_sync, (Incoming{kOrigin, before, after, true}));
  EXPECT_EQ(disk_->workspace->sync.legacy_before_clock, std::nullopt);
  EXPECT_EQ(state->plan(), Plan{});  // put in place by the synchronisation, not here
}

TEST_F(OwnerStateTest, VerificationOfOrigins) {
  SyncFields fields;
  EXPECT_TRUE(origin_needs_verification(fields, kOrigin));
  fields.verified_sync_origins.insert(kOrigin);
  EXPECT_FALSE(origin_needs_verification(fields, kOrigin));
  // Origins are compared as exact text, so a host that differs only in letter case counts as a
  // different, unverified origin.
  EXPECT_TRUE(origin_needs_verification(fields, "https://SYNC.example.com"));
  // The creation flag outweighs the set: even an origin that was not verified needs no check.
  fields.atomic_sync_since_creation = true;
  EXPECT_FALSE(origin_needs_verification(fields, "https://other"));
}

}  // namespace
}  // namespace planner

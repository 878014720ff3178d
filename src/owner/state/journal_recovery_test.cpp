/*
 * Runs recover_workspace_journal against an in-memory disk and checks that work interrupted
 * between sync.json and workspace.json is either finished or refused with an exact text.
 * JournalRecoveryTest deals with the incoming_sync record of a pull, CleanupRecoveryTest with the
 * manual_cleanup record. The disk is filled before state_over builds the state from it, so a
 * test's starting files are what the engine sees. Results are judged by file contents, write
 * counts and sync_generation, and several tests run recovery twice to show that a finished one
 * writes nothing more.
 */
#include <gtest/gtest.h>

#include "model/language.h"
#include "owner/state/owner_state.h"
#include "owner/state/testing/memory_profile_files.h"
#include "owner/state/testing/plan_fixtures.h"
#include "records/issue_message.h"
#include "sync/shared_snapshot.h"
#include "tests/support/error_of.h"

namespace planner {
namespace {

using testing::agreed_at;
using testing::error_of;
using testing::kOrigin;
using testing::MemoryDisk;
using testing::plan_with_tasks;
using testing::state_over;

constexpr const char* kOther = "https://other.example.com";

// What sync.json holds for kOrigin when recovery starts: no file at all, the journal as the pull
// found it, the record the pull was about to publish, or a record that matches neither.
enum class SyncFile { Missing, Before, After, Third };

struct PullCase {
  bool before_present;
  SyncFile sync;
  bool had_journal;
  // Expected: nothing for success, else the ConfirmationPending text.
  const char* failure;
  // On success: whether sync.json had to be written.
  bool publishes;
};

// These texts must equal the ones in recover_incoming_sync character for character, because the
// test compares whole errors.
const char* kMissingJournal = "missing or invalid journal during pull recovery";
const char* kDiffers = "journal differs from both recorded states; restore the matching profile";

// All 16 combinations of the three inputs. A missing file is acceptable only when the pull saw no
// journal and no earlier record; with before_present true and had_journal false the absent record
// does not match the recorded one, so the row expects kDiffers. Before leads to a write of
// sync.json, After needs none, and Third is refused whatever the other inputs are.
const PullCase kPullCases[] = {
    {false, SyncFile::Missing, true, kMissingJournal, false},
    {false, SyncFile::Missing, false, nullptr, true},
    {false, SyncFile::Before, true, nullptr, true},
    {false, SyncFile::Before, false, nullptr, true},
    {false, SyncFile::After, true, nullptr, false},
    {false, SyncFile::After, false, nullptr, false},
    {false, SyncFile::Third, true, kDiffers, false},
    {false, SyncFile::Third, false, kDiffers, false},
    {true, SyncFile::Missing, true, kMissingJournal, false},
    {true, SyncFile::Missing, false, kDiffers, false},
    {true, SyncFile::Before, true, nullptr, true},
    {true, SyncFile::Before, false, nullptr, true},
    {true, SyncFile::After, true, nullptr, false},
    {true, SyncFile::After, false, nullptr, false},
    {true, SyncFile::Third, true, kDiffers, false},
    {true, SyncFile::Third, false, kDiffers, false},
};

// The names are indexed by the enum's numeric value, so their order must follow SyncFile.
std::string describe(const PullCase& c) {
  const char* files[] = {"missing", "before", "after", "third"};
  return std::string("before ") + (c.before_present ? "present" : "absent") + ", sync.json " +
         files[static_cast<int>(c.sync)] + ", had_journal " + (c.had_journal ? "true" : "false");
}

TEST(JournalRecoveryTest, InterruptedPullsCompleteForwardOrStopWithTheirReason) {
  // The four records differ from one another, so an equality check fails if recovery keeps or
  // publishes the wrong one.
  const Plan server_plan = plan_with_tasks({"from server"});
  const Entry before_entry = agreed_at(1, Plan{});
  const Entry after_entry = agreed_at(2, server_plan);
  const Entry third_entry = agreed_at(5, plan_with_tasks({"elsewhere"}));
  const Entry other_entry = agreed_at(9, plan_with_tasks({"other server"}));

  for (const PullCase& c : kPullCases) {
    SCOPED_TRACE(describe(c));
    // The journal as the pull found it: the origin's record when it had one, and another
    // origin when the pull saw a journal but no record for this origin.
    SyncJournal at_start;
    if (c.before_present) at_start[kOrigin] = before_entry;
    if (c.had_journal && !c.before_present) at_start[kOther] = other_entry;

    auto disk = std::make_shared<MemoryDisk>();
    // With Before and neither flag set, at_start is empty, so the disk holds an empty journal
    // rather than no file. Recovery accepts it because had_journal is false.
    if (c.sync != SyncFile::Missing) {
      disk->sync = at_start;
      if (c.sync == SyncFile::After) (*disk->sync)[kOrigin] = after_entry;
      if (c.sync == SyncFile::Third) (*disk->sync)[kOrigin] = third_entry;
    }
    // The workspace already holds the server's plan together with the record, which is the state
    // begin_incoming_sync leaves when the owner stops before the journal is published.
    WorkspaceDocument workspace{server_plan, SyncFields{}};
    workspace.sync.incoming_sync = Incoming{
        kOrigin, c.before_present ? std::optional<Entry>(before_entry) : std::nullopt, after_entry, c.had_journal};
    disk->workspace = workspace;
    auto state = state_over(disk, testing::configured_setting());
    // Copied after state_over, so the comparison below covers just what recovery does to the
    // files.
    const MemoryDisk files_before = *disk;
    const std::uint64_t generation_before = state->sync_generation;

    std::optional<LocalError> result = error_of(state->recover_workspace_journal());
    if (c.failure != nullptr) {
      EXPECT_EQ(result, LocalError::confirmation_pending(c.failure));
      // A refusal must leave both the files and the record in memory as they were, which is why
      // the repeated call below gives the same answer.
      EXPECT_TRUE(disk->same_files(files_before));
      EXPECT_EQ(state->sync_fields, workspace.sync);
      EXPECT_EQ(error_of(state->recover_workspace_journal()), LocalError::confirmation_pending(c.failure));
      continue;
    }
    ASSERT_EQ(result, std::nullopt);
    SyncJournal expected = disk->sync.value_or(SyncJournal{});
    expected[kOrigin] = after_entry;
    EXPECT_EQ(disk->sync, expected);
    // One write removes the record from workspace.json; the second, when there is one, publishes
    // sync.json.
    EXPECT_EQ(disk->writes, c.publishes ? 2 : 1);
    EXPECT_EQ(disk->workspace->plan, server_plan);
    EXPECT_EQ(disk->workspace->sync.incoming_sync, std::nullopt);
    // A completed pull also marks its origin as verified, so origin_needs_verification no longer
    // asks for it.
    EXPECT_TRUE(disk->workspace->sync.verified_sync_origins.contains(kOrigin));
    EXPECT_EQ(state->sync_fields, disk->workspace->sync);
    EXPECT_EQ(state->sync_engine.entries, expected);
    EXPECT_EQ(state->sync_engine.origin_entry() != nullptr, true);
    // A published journal differs from the one the engine was built from, so the engine is
    // rebuilt and status readers must look again.
    EXPECT_EQ(state->sync_generation, generation_before + (c.publishes ? 1 : 0));
    // Recovery rewrites workspace.json with the same plan, so the marker does not advance.
    EXPECT_EQ(state->marker.sequence, 0u);

    // The record is gone by now, so a second run returns before reading or writing anything.
    const MemoryDisk files_after = *disk;
    EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
    EXPECT_EQ(disk->writes, files_after.writes);
  }
}

// sync.json and the engine already hold the after record, so recovery has just the workspace
// record to remove. The cached pair ids stay because the entries they were computed from have not
// changed.
TEST(JournalRecoveryTest, APublishedPullWithTheEngineInStepKeepsTheGeneration) {
  const Plan server_plan = plan_with_tasks({"from server"});
  const Entry after_entry = agreed_at(2, server_plan);
  auto disk = std::make_shared<MemoryDisk>();
  disk->sync = SyncJournal{{kOrigin, after_entry}};
  disk->workspace = WorkspaceDocument{server_plan, SyncFields{}};
  disk->workspace->sync.incoming_sync = Incoming{kOrigin, std::nullopt, after_entry, false};
  auto state = state_over(disk, testing::configured_setting());
  state->pair_id_cache[kOrigin] = {"kept"};

  EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
  EXPECT_EQ(disk->writes, 1);
  EXPECT_EQ(state->sync_generation, 0u);
  EXPECT_EQ(state->pair_id_cache.size(), 1u);
}

// Recovery accepts the workspace if its snapshot equals the incoming one directly or after the
// incoming plan has been normalised. A base without a snapshot stands for an empty server and
// matches a blank plan.
TEST(JournalRecoveryTest, TheWorkspaceMustHoldTheIncomingPlan) {
  struct Case {
    const char* name;
    std::optional<RemoteState> base;
    Plan workspace_plan;
    const char* failure;
  };
  Plan unnormalised = plan_with_tasks({"a"});
  // The raw snapshot therefore differs from that of the workspace plan, and the match has to come
  // from the second, normalised comparison.
  unnormalised.board_order = {99};  // normalisation drops the unknown task
  const Case cases[] = {
      {"empty server, default plan", RemoteState{0, std::nullopt}, Plan{}, nullptr},
      {"empty server, one task", RemoteState{0, std::nullopt}, plan_with_tasks({"a"}),
       "workspace differs from its incoming snapshot; restore the matching profile"},
      {"normalised incoming plan", RemoteState{4, snapshot_of_plan(unnormalised)}, plan_with_tasks({"a"}), nullptr},
      {"no base", std::nullopt, Plan{}, "missing incoming revision"},
      {"invalid after", RemoteState{0, SyncSnapshot{}}, Plan{},
       "workspace differs from its incoming snapshot; restore the matching profile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto disk = std::make_shared<MemoryDisk>();
    Entry after;
    after.base = c.base;
    disk->workspace = WorkspaceDocument{c.workspace_plan, SyncFields{}};
    disk->workspace->sync.incoming_sync = Incoming{kOrigin, std::nullopt, after, false};
    auto state = state_over(disk, testing::configured_setting());
    auto result = error_of(state->recover_workspace_journal());
    if (c.failure == nullptr) {
      EXPECT_EQ(result, std::nullopt);
      // There was no sync.json and the record says the pull saw none, so recovery creates the
      // journal with this single entry.
      EXPECT_EQ(disk->sync, (SyncJournal{{kOrigin, after}}));
    } else {
      EXPECT_EQ(result, LocalError::confirmation_pending(c.failure));
      EXPECT_EQ(disk->writes, 0);
    }
  }
}

// Without a record both recovery steps return before they read the journal, so the read failure
// set here never surfaces.
TEST(JournalRecoveryTest, NoRecordTouchesNoFile) {
  auto disk = std::make_shared<MemoryDisk>();
  disk->sync_read_failure = IoError::from_os(5);
  auto state = state_over(disk, testing::configured_setting());
  EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
  EXPECT_EQ(disk->writes, 0);
}

// Starts from a manual cleanup that was recorded in workspace.json but not yet carried out: the
// origin's journal entry still has the same housekeeping that the record names. The second origin
// has none and must come through unchanged.
class CleanupRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    agreed_ = snapshot_of_plan(Plan{});
    housekeeping_ = Housekeeping{agreed_, snapshot_of_plan(plan_with_tasks({"clock"}))};
    Entry entry = agreed_at(3, Plan{});
    entry.housekeeping = housekeeping_;
    disk_->sync = SyncJournal{{kOrigin, entry}, {kOther, agreed_at(1, Plan{})}};
    // The user's plan differs from the agreed one, so a recovery that replaced the plan instead of
    // just dropping the record would be noticed.
    disk_->workspace = WorkspaceDocument{plan_with_tasks({"user edit"}), SyncFields{}};
    disk_->workspace->sync.manual_cleanup = ManualCleanup{{{kOrigin, housekeeping_}}};
  }

  SyncSnapshot agreed_;
  Housekeeping housekeeping_;
  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
};

TEST_F(CleanupRecoveryTest, ClearsTheHousekeepingThenTheRecord) {
  auto state = state_over(disk_, testing::configured_setting());
  EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
  EXPECT_EQ(disk_->sync, (SyncJournal{{kOrigin, agreed_at(3, Plan{})}, {kOther, agreed_at(1, Plan{})}}));
  EXPECT_EQ(disk_->workspace->sync.manual_cleanup, std::nullopt);
  EXPECT_EQ(state->sync_engine.entries, disk_->sync);
  // Clearing the housekeeping publishes sync.json once, and that moves the generation by one.
  EXPECT_EQ(state->sync_generation, 1u);
  const int writes = disk_->writes;
  EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
  EXPECT_EQ(disk_->writes, writes);
}

TEST_F(CleanupRecoveryTest, AJournalAlreadyClearedOnlyLosesTheRecord) {
  // The owner stopped after sync.json was cleared and before workspace.json lost the record.
  (*disk_->sync)[kOrigin].housekeeping.reset();
  const SyncJournal cleared = *disk_->sync;
  auto state = state_over(disk_, testing::configured_setting());
  EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
  // The single write is workspace.json. With nothing to clear, sync.json is not written again and
  // the generation stays at 0.
  EXPECT_EQ(disk_->writes, 1);
  EXPECT_EQ(disk_->sync, cleared);
  EXPECT_EQ(disk_->workspace->plan, plan_with_tasks({"user edit"}));
  EXPECT_EQ(disk_->workspace->sync.manual_cleanup, std::nullopt);
  EXPECT_EQ(state->sync_fields, disk_->workspace->sync);
  EXPECT_EQ(state->sync_engine.entries, cleared);
  EXPECT_EQ(state->sync_generation, 0u);
  EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
  EXPECT_EQ(disk_->writes, 1);
}

// Each case damages the disk or the state after the engine was built, then expects the failure's
// text and an unchanged record in memory.
TEST_F(CleanupRecoveryTest, FailuresKeepTheRecordForTheNextRun) {
  // Some expected texts are produced by the same language-dependent functions as the real ones, so
  // the language is fixed before the table is built and put back at the end.
  const bool was_english = is_english();
  apply_language(Language::English);
  struct Case {
    const char* name;
    void (*damage)(MemoryDisk&, OwnerState&);
    std::string text;
  };
  const Case cases[] = {
      {"sync.json missing", [](MemoryDisk& d, OwnerState&) { d.sync.reset(); }, IoError::from_os(2).text()},
      {"overlapping records",
       [](MemoryDisk&, OwnerState& s) {
         s.sync_fields.incoming_sync = Incoming{kOrigin, std::nullopt, Entry{}, false};
       },
       "overlapping workspace recovery records"},
      {"journal changed under the engine", [](MemoryDisk& d, OwnerState&) { (*d.sync)[kOther] = agreed_at(2, Plan{}); },
       issue_message(Issue::of(IssueKind::Storage))},
      {"cleanup differs from the housekeeping",
       [](MemoryDisk&, OwnerState& s) { s.sync_fields.manual_cleanup->by_origin[kOrigin].after = SyncSnapshot{}; },
       issue_message(Issue::of(IssueKind::Storage))},
      {"sync.json cannot be written", [](MemoryDisk& d, OwnerState&) { d.fail_writes_from_now(); },
       issue_message(Issue::of(IssueKind::Storage))},
      {"workspace.json cannot be rewritten", [](MemoryDisk& d, OwnerState&) { d.fail_from_write = d.writes + 2; },
       testing::MemoryProfileFiles::full().text()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp assigns the two documents again but keeps the same disk object, so its write count is
    // not reset here. That is why the last case sets its limit relative to the current count.
    SetUp();
    auto state = state_over(disk_, testing::configured_setting());
    c.damage(*disk_, *state);
    const SyncFields fields = state->sync_fields;
    const MemoryDisk files = *disk_;
    EXPECT_EQ(error_of(state->recover_workspace_journal()), LocalError::confirmation_pending(c.text));
    EXPECT_EQ(state->sync_fields, fields);
    // The full-disk case is told apart by its text. There sync.json has already been rewritten
    // when the failure comes, so the files may differ.
    if (c.text != testing::MemoryProfileFiles::full().text()) {
      EXPECT_TRUE(disk_->same_files(files));
    }
  }
  apply_language(was_english ? Language::English : Language::Russian);
}

TEST_F(CleanupRecoveryTest, AnUnusableEngineIsRebuiltFromTheJournalRead) {
  auto state = state_over(disk_, testing::configured_setting());
  // An engine made without a journal has unusable entries. Recovery has to rebuild it from the
  // journal it reads before the cleanup can be applied.
  state->sync_engine = new_sync_engine(std::nullopt, state->sync_setting, random_id_bytes);
  EXPECT_EQ(error_of(state->recover_workspace_journal()), std::nullopt);
  EXPECT_TRUE(state->sync_engine.entries_usable);
  EXPECT_EQ(state->sync_engine.issue, std::nullopt);
  EXPECT_EQ(state->sync_engine.entries, disk_->sync);
}

}  // namespace
}  // namespace planner

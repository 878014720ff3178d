/*
 * Checks request handling against owner states built over in-memory disks, on which single writes
 * can be made to fail or to stay unflushed. The tests send one request, or one group, and then
 * compare the reply, the state and the stored files, with the wanted result often being that
 * nothing changed. DispatchTest starts from an empty disk without sync, PairDispatchTest from a
 * disk with two archived conflict pairs, and CommandGroupTest runs the same commands on two states
 * side by side. Failing writes are picked by number, so the tests depend on how many writes a
 * request makes and in which order.
 */
#include "owner/owner_dispatch.h"

#include <gtest/gtest.h>

#include <functional>

#include "owner/state/testing/memory_profile_files.h"
#include "owner/sync_report.h"
#include "sync/shared_snapshot.h"

namespace planner {
namespace {

using testing::kOrigin;
using testing::MemoryDisk;
using testing::state_over;

// The reply as its expected type (taken out of the temporary it arrives in).
template <typename T>
OwnerReply<T> typed(DispatchReply reply) {
  // The variant must hold exactly this type. A successful Desktop, Snapshot or SaveSnapshot holds
  // a CurrentPlanReply instead, so asking for a Plan there works only for the refusals.
  auto* held = std::get_if<OwnerReply<T>>(&reply);
  PLANNER_CHECK(held != nullptr, "reply of the expected type");
  return std::move(*held);
}

Request execute_request(Command command) {
  return Request{Request::ExecuteOn{std::move(command), Date::ymd(2026, 3, 2)}};
}
Command create(std::string title) { return Command{Command::Create{std::move(title), {}, {}, {}, {}}}; }

class DispatchTest : public ::testing::Test {
 protected:
  DispatchReply dispatch(Request request) { return dispatch_request(*state_, request); }

  // The whole observable state, for "nothing changed" comparisons.
  struct Observed {
    Plan plan;
    Marker marker;
    std::uint64_t generation;
    SyncFields fields;
    bool operator==(const Observed&) const = default;
  };
  // Copies, so that later changes of the state do not reach a snapshot taken earlier.
  Observed observed() const { return {state_->plan(), state_->marker, state_->sync_generation, state_->sync_fields}; }

  // Declared before state_, whose initialiser below already uses it.
  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  std::unique_ptr<OwnerState> state_ = state_over(disk_, SyncSetting::off());
};

TEST_F(DispatchTest, DesktopAndSnapshotAnswerTheSameCurrentPlan) {
  ASSERT_TRUE(state_
                  ->commit_command_plan([] {
                    Plan plan;
                    (void)plan.add_task("one", std::nullopt, std::nullopt, false);
                    return plan;
                  }())
                  .ok());
  const DispatchReply desktop = dispatch(Request{Request::Desktop{}});
  const auto current = std::get<CurrentPlanReply>(desktop);
  // Compares addresses: the reply has to point at the owner's own plan and not at a copy.
  EXPECT_EQ(current.plan, &state_->plan());
  EXPECT_EQ(current.marker, state_->marker);
  Request desktop_request{Request::Desktop{}};
  Request snapshot_request{Request::Snapshot{}};
  auto a = dispatch_owner_request(*state_, desktop_request);
  auto b = dispatch_owner_request(*state_, snapshot_request);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(*a, *b);
  EXPECT_NE(a->find("\"one\""), std::string::npos);
}

TEST_F(DispatchTest, ExecuteCommitsOnceAndAdvancesTheMarkerByOne) {
  const Marker before = state_->marker;
  const auto reply = typed<CommandResult>(dispatch(execute_request(create("Buy milk"))));
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(reply->marker.incarnation, before.incarnation);
  // One command is one commit, so only the sequence moves, by one, while the incarnation stays.
  EXPECT_EQ(reply->marker.sequence, before.sequence + 1);
  EXPECT_EQ(reply->value.task.title, "Buy milk");
  ASSERT_TRUE(disk_->workspace.has_value());
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
  EXPECT_EQ(state_->plan().tasks.size(), 1u);
}

TEST_F(DispatchTest, RefusedOrUnsavedCommandsLeaveEverythingAsItWas) {
  ASSERT_TRUE(typed<CommandResult>(dispatch(execute_request(create("kept")))).ok());
  const Observed before = observed();
  const MemoryDisk files = *disk_;

  // Refused by the command itself, as no task has this id; nothing gets as far as a write.
  const auto refused = typed<CommandResult>(dispatch(execute_request(Command{Command::Complete{"999"}})));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), LocalError::command(CommandError::TaskNotFound));
  EXPECT_EQ(observed(), before);
  EXPECT_TRUE(disk_->same_files(files));

  // The command itself succeeds now and only the save fails, so the plan has been changed and has
  // to be taken back.
  disk_->fail_writes_from_now();
  const auto unsaved = typed<CommandResult>(dispatch(execute_request(create("lost"))));
  ASSERT_FALSE(unsaved.ok());
  EXPECT_EQ(unsaved.error().kind(), LocalError::Kind::Storage);
  EXPECT_EQ(observed(), before);
  EXPECT_TRUE(disk_->same_files(files));
}

TEST_F(DispatchTest, EveryKindOfCommandTakesBackAChangeThatIsNotStored) {
  // A plain task (1), a daily repeating one (2) and a daily template (3) with occurrences.
  Plan plan;
  for (const char* title : {"plain", "repeating", "template"})
    (void)plan.add_task(title, {}, Date::ymd(2026, 3, 1), false);
  // Completing this repeating task makes a successor, while the template gets its occurrences from
  // refresh_occurrences, so the undo has to deal with different kinds of change.
  plan.tasks[1].repeat = Repeat::Daily;
  plan.tasks[2].repeat = Repeat::Daily;
  plan.tasks[2].repeat_template = true;
  ASSERT_TRUE(plan.refresh_occurrences(Date::ymd(2026, 3, 2)).ok());
  // Guards the use of tasks[3] below: the refresh has to have added at least one occurrence behind
  // the three tasks.
  ASSERT_GT(plan.tasks.size(), 3u);
  ASSERT_TRUE(state_->commit_command_plan(plan).ok());
  const std::string occurrence = std::to_string(plan.tasks[3].id);
  const std::pair<const char*, Command> cases[] = {
      {"create", create("new")},
      {"schedule start", Command{Command::ScheduleStart{"1", Date::ymd(2026, 4, 1), 20}}},
      {"schedule due", Command{Command::ScheduleDue{"1", Date::ymd(2026, 4, 1)}}},
      {"complete with a successor", Command{Command::Complete{"2"}}},
      {"complete an occurrence", Command{Command::Complete{occurrence}}},
  };
  const Observed before = observed();
  const MemoryDisk files = *disk_;
  for (const auto& [name, command] : cases) {
    SCOPED_TRACE(name);
    disk_->fail_writes_from_now();
    const auto unsaved = typed<CommandResult>(dispatch(execute_request(command)));
    ASSERT_FALSE(unsaved.ok());
    EXPECT_EQ(unsaved.error().kind(), LocalError::Kind::Storage);
    EXPECT_EQ(observed(), before);
    EXPECT_TRUE(disk_->same_files(files));

    disk_->fail_from_write.reset();
    // The second way to fail: the disk works again, but the marker is at its last value and cannot
    // move on, so the change must be taken back too.
    state_->marker.sequence = kLastMarkerSequence;
    const auto exhausted = typed<CommandResult>(dispatch(execute_request(command)));
    ASSERT_FALSE(exhausted.ok());
    EXPECT_EQ(exhausted.error(), LocalError::storage("marker exhausted"));
    // The test raised the sequence itself, so it has to put it back before comparing.
    state_->marker = before.marker;
    EXPECT_EQ(observed(), before);
    EXPECT_TRUE(disk_->same_files(files));
  }

  // Once stored, even with the directory left unflushed, the change stands.
  disk_->unsynced_only_write = disk_->writes + 1;
  const auto unflushed = typed<CommandResult>(dispatch(execute_request(Command{Command::Complete{"1"}})));
  ASSERT_FALSE(unflushed.ok());
  // An error with the change kept: the file is in place, so taking the plan back would make it
  // differ from the disk. The marker has moved for the same reason.
  EXPECT_EQ(unflushed.error().kind(), LocalError::Kind::UnknownOutcome);
  EXPECT_TRUE(state_->plan().tasks[0].completed);
  EXPECT_EQ(state_->marker.sequence, before.marker.sequence + 1);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
}

TEST_F(DispatchTest, SubmittedPlansNeedTheCurrentMarker) {
  Plan changed;
  (void)changed.add_task("submitted", std::nullopt, std::nullopt, false);
  const Observed before = observed();
  // Marker{} does not match the state's marker, so the plan is refused. make_unique copies
  // changed, which is submitted again below.
  const auto stale = typed<Plan>(dispatch(Request{Request::SaveSnapshot{{Marker{}, std::make_unique<Plan>(changed)}}}));
  ASSERT_FALSE(stale.ok());
  EXPECT_EQ(stale.error(), LocalError::conflict(state_->marker));
  EXPECT_EQ(observed(), before);

  // With the current marker the same plan is taken, and the reply carries the marker after the
  // commit, which the next submission has to name.
  const DispatchReply saved =
      dispatch(Request{Request::SaveSnapshot{{state_->marker, std::make_unique<Plan>(changed)}}});
  ASSERT_TRUE(std::holds_alternative<CurrentPlanReply>(saved));
  EXPECT_EQ(std::get<CurrentPlanReply>(saved).marker.sequence, before.marker.sequence + 1);
  EXPECT_EQ(state_->plan().tasks.front().title, "submitted");

  // An empty plan is accepted as well. The sequence is now two higher than at the start, as the
  // stale submission did not count.
  const auto replaced = typed<Unit>(dispatch(Request{Request::Replace{{state_->marker, std::make_unique<Plan>()}}}));
  ASSERT_TRUE(replaced.ok());
  EXPECT_EQ(replaced->marker.sequence, before.marker.sequence + 2);
  EXPECT_TRUE(state_->plan().tasks.empty());
}

TEST_F(DispatchTest, QueriesAndInfoReadWithoutWriting) {
  ASSERT_TRUE(typed<CommandResult>(dispatch(execute_request(create("listed")))).ok());
  const int writes = disk_->writes;
  const auto inbox =
      typed<QueryResult>(dispatch(Request{Request::QueryOn{Query{Query::Inbox{}}, Date::ymd(2026, 3, 2)}}));
  ASSERT_TRUE(inbox.ok());
  EXPECT_EQ(std::get<std::vector<TaskInfo>>(inbox->value.value).size(), 1u);
  EXPECT_EQ(inbox->marker, state_->marker);
  const auto missing =
      typed<QueryResult>(dispatch(Request{Request::QueryOn{Query{Query::Get{"7"}}, Date::ymd(2026, 3, 2)}}));
  EXPECT_EQ(missing.error(), LocalError::command(CommandError::TaskNotFound));
  const auto info = typed<std::uint32_t>(dispatch(Request{Request::Info{}}));
  EXPECT_EQ(info->value, static_cast<std::uint32_t>(::getpid()));
  EXPECT_EQ(typed<std::uint64_t>(dispatch(Request{Request::Wait{}}))->value, state_->sync_generation);
  EXPECT_EQ(disk_->writes, writes);
}

TEST_F(DispatchTest, AnUnfinishedJournalRefusesEveryRequestUntilItCompletes) {
  ASSERT_TRUE(typed<CommandResult>(dispatch(execute_request(create("kept")))).ok());
  state_->sync_fields.manual_cleanup = ManualCleanup{};
  // An entry left in the cleanup record counts as unfinished work, and the failing read of
  // sync.json keeps the recovery from finishing it.
  state_->sync_fields.manual_cleanup->by_origin[kOrigin] = Housekeeping{};
  disk_->sync_read_failure = IoError::from_os(5);
  const Observed before = observed();

  const auto refused = typed<CommandResult>(dispatch(execute_request(create("refused"))));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind(), LocalError::Kind::ConfirmationPending);
  // A plain read and a SyncNow are stopped as well, each with the refusal in its own reply type.
  EXPECT_EQ(typed<Plan>(dispatch(Request{Request::Desktop{}})).error().kind(), LocalError::Kind::ConfirmationPending);
  EXPECT_EQ(typed<Unit>(dispatch(Request{Request::SyncNow{}})).error().kind(), LocalError::Kind::ConfirmationPending);
  EXPECT_EQ(observed(), before);
}

TEST(SyncReportTest, OnlyAChangeOfTheReportedProblemCounts) {
  auto disk = std::make_shared<MemoryDisk>();
  auto state = state_over(disk, SyncSetting::off());
  struct Step {
    std::optional<Issue> issue;
    std::uint64_t generation;
  };
  const std::vector<Step> steps = {
      {std::nullopt, 0},                   // the first report of no problem is no news
      {Issue::of(IssueKind::Network), 1},  // a problem appears
      {Issue::of(IssueKind::Network), 1},  // the same again
      {Issue::http(500), 2},               // another kind
      {Issue::http(503), 3},               // another status
      {std::nullopt, 4},                   // gone
      {std::nullopt, 4},
  };
  // One state goes through all the steps, because each report is compared with the one before it.
  // The generation therefore runs 0, 1, 1, 2, 3, 4, 4.
  for (const Step& step : steps) {
    publish_sync_report(*state, step.issue, 1);
    EXPECT_EQ(state->sync_generation, step.generation);
    EXPECT_EQ(state->sync_report.issue, step.issue);
  }
  // On a new state a first report counts when it brings a problem, in contrast to the first step
  // above.
  auto fresh = state_over(disk, SyncSetting::off());
  publish_sync_report(*fresh, Issue::of(IssueKind::Storage), 0);
  EXPECT_EQ(fresh->sync_generation, 1u);
}

// One configured origin whose pair 0 is active and which archived pair 1 before.
class PairDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Plan local;
    (void)local.add_task("mine", std::nullopt, std::nullopt, false);
    Plan theirs;
    (void)theirs.add_task("theirs", std::nullopt, std::nullopt, false);
    Entry entry;
    entry.base = RemoteState{3, snapshot_of_plan(Plan{})};
    // The local side comes first, then the remote side with its revision. Pair 1 has the two plans
    // swapped and another revision, so a mix-up of pairs or sides shows in the titles.
    entry.copies.push_back(ConflictCopy{snapshot_of_plan(local), RemoteState{5, snapshot_of_plan(theirs)}});
    entry.copies.push_back(ConflictCopy{snapshot_of_plan(theirs), RemoteState{6, snapshot_of_plan(local)}});
    entry.active_conflict = 0;
    disk_->sync = SyncJournal{{kOrigin, entry}};
    disk_->workspace = WorkspaceDocument{local, SyncFields{}};
    disk_->workspace->sync.verified_sync_origins.insert(kOrigin);
    // Built last, since it takes the plan and the journal from the disk filled above.
    state_ = state_over(disk_, testing::configured_setting());
  }
  DispatchReply dispatch(Request request) { return dispatch_request(*state_, request); }
  std::string pair_id(std::size_t index) const {
    return testing::test_pair_id(kOrigin, index, state_->sync_engine.origin_entry()->copies[index]).value();
  }

  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  std::unique_ptr<OwnerState> state_;
};

TEST_F(PairDispatchTest, StatusListsEveryPairIdentityAndKeepsThem) {
  const auto first = typed<SyncStatus>(dispatch(Request{Request::SyncStatus{}}));
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first->value.active_pair_id, pair_id(0));
  EXPECT_EQ(first->value.copy_ids.at(kOrigin), (std::vector<std::string>{pair_id(0), pair_id(1)}));
  // Asking again must give the same identities, as a script may name a pair from an earlier
  // status.
  const auto second = typed<SyncStatus>(dispatch(Request{Request::SyncStatus{}}));
  EXPECT_EQ(second->value.copy_ids, first->value.copy_ids);
}

TEST_F(PairDispatchTest, ReviewShowsTheActiveOrTheNamedPair) {
  const auto active = typed<SyncReview>(dispatch(Request{Request::Review{}}));
  ASSERT_TRUE(active.ok());
  ASSERT_TRUE(active->value.pair.has_value());
  EXPECT_EQ(active->value.pair->index, 0u);
  EXPECT_EQ(active->value.pair->pair_id, pair_id(0));
  EXPECT_EQ(active->value.pair->remote_revision, 5u);
  EXPECT_EQ(active->value.pair->local.tasks.front().title, "mine");
  EXPECT_EQ(active->value.pair->server.tasks.front().title, "theirs");
  EXPECT_EQ(active->value.status.copy_ids.at(kOrigin), (std::vector<std::string>{pair_id(0), pair_id(1)}));

  const auto named =
      typed<SyncReview>(dispatch(Request{Request::Review{std::pair<std::string, std::uint64_t>{kOrigin, 1}}}));
  EXPECT_EQ(named->value.pair->pair_id, pair_id(1));
  EXPECT_EQ(named->value.pair->remote_revision, 6u);
  // Two pairs are archived, so index 2 is one past the end: the review succeeds without a pair.
  const auto beyond =
      typed<SyncReview>(dispatch(Request{Request::Review{std::pair<std::string, std::uint64_t>{kOrigin, 2}}}));
  ASSERT_TRUE(beyond.ok());
  EXPECT_FALSE(beyond->value.pair.has_value());
}

TEST_F(PairDispatchTest, ResolveAndCopyRefuseAStaleChoiceBeforeAnythingChanges) {
  const MemoryDisk files = *disk_;
  const LocalError conflict = LocalError::conflict(state_->marker);
  // The three choices stop at different checks in resolve: the configured origin, the active index
  // and the identity. All answer with the same conflict, holding the marker from before.
  const std::vector<PairChoice> stale = {
      {"https://other.example.com", 0, pair_id(0), Resolution::Local},  // not the configured origin
      {kOrigin, 1, pair_id(1), Resolution::Local},                      // not the active pair
      {kOrigin, 0, pair_id(1), Resolution::Local},                      // another pair's identity
  };
  for (const PairChoice& choice : stale)
    EXPECT_EQ(typed<Unit>(dispatch(Request{Request::Resolve{choice}})).error(), conflict);
  EXPECT_EQ(typed<Plan>(dispatch(Request{Request::Copy{{kOrigin, 0, pair_id(1), Resolution::Server}}})).error(),
            conflict);
  EXPECT_TRUE(disk_->same_files(files));

  // Copy does not ask for the active pair. In pair 1 the server's side is the plan with "mine".
  const auto copy = typed<Plan>(dispatch(Request{Request::Copy{{kOrigin, 1, pair_id(1), Resolution::Server}}}));
  ASSERT_TRUE(copy.ok());
  EXPECT_EQ(copy->value.tasks.front().title, "mine");
  EXPECT_TRUE(disk_->same_files(files));
}

TEST_F(PairDispatchTest, AServerSideTakenWhoseRecordCannotBeStoredIsAnUnknownOutcome) {
  disk_->fail_only_write = disk_->writes + 2;  // workspace.json is written, sync.json is not
  const auto resolved = typed<Unit>(dispatch(Request{Request::Resolve{{kOrigin, 0, pair_id(0), Resolution::Server}}}));
  ASSERT_FALSE(resolved.ok());
  EXPECT_EQ(resolved.error().kind(), LocalError::Kind::UnknownOutcome);
  // The server's plan was adopted and stored before the record failed, so it stays, and the client
  // learns of an uncertain outcome instead of a plain storage failure.
  EXPECT_EQ(state_->plan().tasks.front().title, "theirs");
  EXPECT_EQ(state_->sync_report.issue, Issue::of(IssueKind::Storage));
  // The number of the adopted outcome, which shows that the report came from the end of resolve
  // and not from its failure branch, which reports 0.
  EXPECT_EQ(state_->sync_report.step, 2u);
}

TEST_F(PairDispatchTest, ResolvingTheActivePairSucceedsAndSyncNowMakesAnAttemptDue) {
  const auto resolved = typed<Unit>(dispatch(Request{Request::Resolve{{kOrigin, 0, pair_id(0), Resolution::Server}}}));
  ASSERT_TRUE(resolved.ok()) << resolved.error().diagnostic();
  EXPECT_FALSE(state_->sync_engine.origin_entry()->active_conflict.has_value());
  EXPECT_EQ(state_->plan().tasks.front().title, "theirs");

  // An attempt that lies ahead after two failures. SyncNow brings it forward to zero and leaves
  // the count at 2.
  state_->sync_engine.retry_at = std::chrono::seconds(40);
  state_->sync_engine.failures = 2;
  ASSERT_TRUE(typed<Unit>(dispatch(Request{Request::SyncNow{}})).ok());
  EXPECT_EQ(state_->sync_engine.retry_at, SyncClock{0});
  EXPECT_EQ(state_->sync_engine.failures, 2u);
}

}  // namespace
}  // namespace planner

namespace planner {
namespace {

// Commands that arrive together, carried out by dispatch_commands, beside the same commands
// carried out one by one on a twin state over a disk of its own (the same random source gives
// both the same markers).
class CommandGroupTest : public ::testing::Test {
 protected:
  // Five commands of which four can be stored. The third is refused, and the fourth works only if
  // it sees the task of the first, so the order counts.
  static std::vector<Request> requests() {
    std::vector<Request> made;
    made.push_back(execute_request(create("first")));
    made.push_back(execute_request(create("second")));
    made.push_back(execute_request(Command{Command::Complete{"999"}}));
    // The task the first command created.
    made.push_back(execute_request(Command{Command::Complete{"1"}}));
    made.push_back(execute_request(create("third")));
    return made;
  }
  static std::vector<std::string> texts(std::vector<Result<std::string, IoError>> replies) {
    std::vector<std::string> out;
    for (auto& reply : replies) out.push_back(reply.ok() ? std::move(reply).value() : "not encoded");
    return out;
  }
  std::vector<std::string> together() {
    std::vector<Request> made = requests();
    std::vector<QueuedCommand> queued;
    for (Request& request : made) queued.push_back(QueuedCommand{&request, std::nullopt});
    // Pointers are collected in a second loop, once queued has its final size; taken while it
    // grows they could dangle.
    std::vector<QueuedCommand*> waiting;
    for (QueuedCommand& command : queued) waiting.push_back(&command);
    dispatch_commands(*state_, waiting);
    std::vector<Result<std::string, IoError>> replies;
    for (QueuedCommand& command : queued) {
      // A missing reply gives a list of one text, which no list of five can equal.
      if (!command.reply) return {"a command without a reply"};
      replies.push_back(std::move(*command.reply));
    }
    return texts(std::move(replies));
  }
  std::vector<std::string> one_by_one() {
    std::vector<Request> made = requests();
    std::vector<Result<std::string, IoError>> replies;
    for (Request& request : made) replies.push_back(dispatch_owner_request(*twin_, request));
    return texts(std::move(replies));
  }
  void expect_same_state() const {
    EXPECT_EQ(state_->plan(), twin_->plan());
    EXPECT_EQ(state_->marker, twin_->marker);
    EXPECT_EQ(state_->sync_fields, twin_->sync_fields);
    // same_files holds even where the two disks have counted different numbers of writes.
    EXPECT_TRUE(disk_->same_files(*twin_disk_));
  }

  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  std::unique_ptr<OwnerState> state_ = state_over(disk_, SyncSetting::off());
  std::shared_ptr<MemoryDisk> twin_disk_ = std::make_shared<MemoryDisk>();
  std::unique_ptr<OwnerState> twin_ = state_over(twin_disk_, SyncSetting::off());
};

TEST_F(CommandGroupTest, OneWriteStoresThemWithTheRepliesAndFilesOfOneByOne) {
  const std::vector<std::string> grouped = together();
  const std::vector<std::string> alone = one_by_one();
  EXPECT_EQ(grouped, alone);
  ASSERT_EQ(alone.size(), 5u);
  EXPECT_NE(alone[2].find("task_not_found"), std::string::npos) << alone[2];
  EXPECT_EQ(alone[3].find("Err"), std::string::npos) << alone[3];
  // One joint write against four single ones; the refused command writes nothing on either side,
  // and both markers end at 4.
  EXPECT_EQ(disk_->writes, 1);
  EXPECT_EQ(twin_disk_->writes, 4);
  EXPECT_EQ(state_->marker.sequence, 4u);
  expect_same_state();
}

// Each case must end with equal replies, plans and files on both sides. With room for two more
// markers, the first two commands are stored, the refusal needs none, and the last two find the
// markers exhausted.
TEST_F(CommandGroupTest, WhatCannotBeStoredTogetherIsCarriedOutOneByOne) {
  using Setup = std::function<void(MemoryDisk&, OwnerState&, bool grouped)>;
  const std::pair<const char*, Setup> cases[] = {
      {"the joint write fails",
       [](MemoryDisk& disk, OwnerState&, bool grouped) {
         // The joint write is the first one on this disk. After it fails the four single writes
         // succeed, so the outcome has to equal that of a twin without a failure.
         if (grouped) disk.fail_only_write = 1;
       }},
      {"every write fails", [](MemoryDisk& disk, OwnerState&, bool) { disk.fail_writes_from_now(); }},
      {"markers for only two more",
       [](MemoryDisk&, OwnerState& state, bool) { state.marker.sequence = kLastMarkerSequence - 2; }},
      {"an unfinished journal",
       [](MemoryDisk& disk, OwnerState& state, bool) {
         // The cleanup cannot finish while sync.json cannot be read, so each command gets the same
         // refusal on both sides.
         state.sync_fields.manual_cleanup = ManualCleanup{};
         state.sync_fields.manual_cleanup->by_origin[kOrigin] = Housekeeping{};
         disk.sync_read_failure = IoError::from_os(5);
       }},
  };
  for (const auto& [name, setup] : cases) {
    SCOPED_TRACE(name);
    // New disks and states for each case, so that write numbers start again and no failure carries
    // over.
    disk_ = std::make_shared<MemoryDisk>();
    state_ = state_over(disk_, SyncSetting::off());
    twin_disk_ = std::make_shared<MemoryDisk>();
    twin_ = state_over(twin_disk_, SyncSetting::off());
    setup(*disk_, *state_, true);
    setup(*twin_disk_, *twin_, false);
    EXPECT_EQ(together(), one_by_one());
    expect_same_state();
  }
}

TEST_F(CommandGroupTest, AJointWriteLeftUnflushedAnswersEveryStoredCommandWithItsUnknownOutcome) {
  // Only the grouped disk is affected; the twin runs without trouble and supplies the expected
  // state.
  disk_->unsynced_only_write = 1;
  const std::vector<std::string> grouped = together();
  const std::vector<std::string> alone = one_by_one();
  ASSERT_EQ(grouped.size(), 5u);
  // The four stored commands share the one write and so its outcome, although the plan holds their
  // changes.
  for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_NE(grouped[i].find("UnknownOutcome"), std::string::npos) << grouped[i];
  // The refused command had no part in the write, so its reply is the same as alone.
  EXPECT_EQ(grouped[2], alone[2]);
  // The changes stand, in the plan and in the file.
  expect_same_state();
}

}  // namespace
}  // namespace planner

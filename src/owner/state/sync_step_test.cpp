/*
 * Synchronisation is checked at two levels: the pure choice of an action from base, local and
 * server state, and the stepwise loop around it. In the loop, next_wakeup_delay picks an exchange,
 * a wait or idleness, and apply_exchange_result takes the answer, updates the journal and sets the
 * next retry time and write gate. The tests play the server by feeding answers in directly, and
 * they move a clock by hand. The owner's files are in memory, so a restart can rebuild the owner
 * from what had been stored.
 */
#include "sync/sync_step.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "owner/state/owner_state.h"
#include "owner/state/testing/memory_profile_files.h"
#include "sync/shared_snapshot.h"
#include "sync/sync_schedule.h"

namespace planner {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::kOrigin;
using testing::MemoryDisk;
using testing::plan_with_tasks;

// The tests can expect a constant because the owner built by state_over draws its operation ids
// from a repeatable source.
constexpr const char* kOperationId = "5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c";

// A record that agrees with the server state and holds nothing else.
Entry agreed_at(RemoteState base) {
  Entry entry;
  entry.base = std::move(base);
  return entry;
}

SyncSnapshot snapshot_with(std::initializer_list<const char*> titles) {
  return snapshot_of_plan(plan_with_tasks(titles));
}

TEST(DecideSyncActionTest, FollowsBaseLocalAndServer) {
  const SyncSnapshot blank;
  const SyncSnapshot a = snapshot_with({"a"});
  const SyncSnapshot b = snapshot_with({"b"});
  const SyncSnapshot c = snapshot_with({"c"});
  const RemoteState empty{0, std::nullopt};
  // A missing base means that nothing was ever agreed with this origin. That differs from
  // RemoteState{0, nullopt}, an agreement that the server is empty: local content against a server
  // with other content is a conflict in both cases, but the base is what later changes are
  // measured from.
  struct Case {
    const char* name;
    std::optional<RemoteState> base;
    SyncSnapshot local;
    RemoteState remote;
    // True when the server answered the last write with a conflict, HTTP status 409.
    bool after_conflict = false;
    // True when housekeeping alone explains how the local side differs from the base; such a
    // change may give way to the server's content.
    bool housekeeping_only = false;
    SyncAction expected;
  };
  // Equal content normally ends in Nothing, but a server that went back from revision 4 to 3 is a
  // conflict even with equal content, and so is new content under an old revision. With base {3,
  // a}, local b and server {4, c}, both sides moved: Conflict, or Pull if the local change was
  // housekeeping. After a 409 an unchanged server contradicts its own answer, so the push becomes
  // a Conflict.
  const Case cases[] = {
      {"first contact, both empty", std::nullopt, blank, empty, false, false, SyncAction::Nothing},
      {"first contact, empty server", std::nullopt, a, empty, false, false, SyncAction::Push},
      {"first contact, equal", std::nullopt, a, {3, a}, false, false, SyncAction::Nothing},
      {"first contact, blank local", std::nullopt, blank, {3, a}, false, false, SyncAction::Pull},
      {"first contact, both differ", std::nullopt, b, {3, a}, false, false, SyncAction::Conflict},
      {"server went back", RemoteState{4, a}, a, {3, a}, false, false, SyncAction::Conflict},
      {"same revision, other content", RemoteState{3, a}, a, {3, b}, false, false, SyncAction::Conflict},
      {"server changed to local", RemoteState{3, a}, b, {4, b}, false, false, SyncAction::Nothing},
      {"unchanged", RemoteState{3, a}, a, {3, a}, false, false, SyncAction::Nothing},
      {"only the server changed", RemoteState{3, a}, a, {4, b}, false, false, SyncAction::Pull},
      {"only local changed", RemoteState{3, a}, b, {3, a}, false, false, SyncAction::Push},
      {"local changed after a newer equal", RemoteState{3, a}, b, {5, a}, false, false, SyncAction::Push},
      {"both changed", RemoteState{3, a}, b, {4, c}, false, false, SyncAction::Conflict},
      {"both changed, housekeeping only", RemoteState{3, a}, b, {4, c}, false, true, SyncAction::Pull},
      {"after 409, only local changed", RemoteState{3, a}, b, {3, a}, true, false, SyncAction::Conflict},
      {"after 409, housekeeping, server unchanged", RemoteState{3, a}, b, {3, a}, true, true, SyncAction::Conflict},
      {"after 409, housekeeping, server changed", RemoteState{3, a}, b, {4, c}, true, true, SyncAction::Pull},
      {"after 409, server changed to local", RemoteState{3, a}, b, {4, b}, true, false, SyncAction::Nothing},
      {"empty base, blank local", RemoteState{0, std::nullopt}, blank, {1, a}, false, false, SyncAction::Pull},
      {"empty base, housekeeping", RemoteState{0, std::nullopt}, b, {1, a}, false, true, SyncAction::Pull},
      {"empty base, local content", RemoteState{0, std::nullopt}, b, {1, a}, false, false, SyncAction::Conflict},
      {"empty base, after 409", RemoteState{0, std::nullopt}, blank, {1, a}, true, false, SyncAction::Conflict},
      {"both empty, local content", RemoteState{0, std::nullopt}, a, empty, false, false, SyncAction::Push},
      {"both empty, blank", RemoteState{0, std::nullopt}, blank, empty, false, false, SyncAction::Nothing},
      {"both empty, after 409", RemoteState{0, std::nullopt}, blank, empty, true, false, SyncAction::Conflict},
  };
  // EXPECT does not stop the loop, so one run reports all failing rows, and the name tells them
  // apart.
  for (const Case& row : cases) {
    EXPECT_EQ(decide_sync_action(row.base, row.local, row.remote, row.after_conflict, row.housekeeping_only),
              row.expected)
        << row.name;
  }
}

// An owner over files in memory, synchronised with one origin; the engine's clock is `now_`.
class SyncStepTest : public ::testing::Test {
 protected:
  // The starting point is a first contact: a blank plan, a verified origin and no journal.
  void SetUp() override { start(Plan{}, true); }

  // A fresh owner over the disk; `verified` marks the origin as verified.
  void start(const Plan& plan, bool verified, std::optional<SyncJournal> journal = std::nullopt) {
    SyncFields fields;
    if (verified) fields.verified_sync_origins.insert(kOrigin);
    disk_->workspace = WorkspaceDocument{plan, fields};
    // Without a journal argument, the disk keeps the journal it already had.
    if (journal) disk_->sync = *journal;
    restart();
  }
  // A new owner over what the disk holds, as after a crash.
  void restart() { state_ = testing::state_over(disk_, testing::configured_setting(), elapsed_); }

  SyncEngine& engine() { return state_->sync_engine; }
  // Null until the first stored agreement or conflict creates a record for the origin.
  const Entry* entry() { return engine().origin_entry(); }
  SyncClock now() const { return *elapsed_; }
  // The owner shares this clock through a pointer, so moving it also moves the owner's time, and a
  // restart does not set it back.
  void advance(SyncClock by) { *elapsed_ += by; }

  void edit(std::initializer_list<const char*> titles) {
    Plan plan = plan_with_tasks(titles);
    // Carries the setting over, so that the edit changes the shared content and not the setting
    // too.
    plan.dark = state_->plan().dark;
    ASSERT_TRUE(state_->commit_command_plan(plan).ok());
  }

  // The step as the thread runs it: the next exchange is chosen, then answered.
  SyncStep next() { return next_wakeup_delay(engine(), now(), state_->plan()); }
  // Marks a read as in flight by hand, so a test need not call next() first. The answer carries
  // the plan's current snapshot as the one the read started from, which keeps it from being stale.
  StepOutcome answer_read(const RemoteState& remote) {
    engine().in_flight = InFlight::Read;
    return apply_exchange_result(engine(), now(), *state_, Fetched{snapshot_of_plan(state_->plan()), remote});
  }
  // Takes any kind of result, including ones that do not answer a write, which the protocol test
  // relies on.
  StepOutcome answer_write(ExchangeResult result) {
    engine().in_flight = InFlight::Write;
    return apply_exchange_result(engine(), now(), *state_, std::move(result));
  }
  // Gives null when the step is idle, a wait or a read. Calling it has an effect: a chosen
  // exchange, even a read, is then in flight. The pointer leads into next_write_, which the next
  // chosen exchange overwrites, and which keeps its old value when no exchange was chosen, so test
  // the pointer first.
  const SnapshotWrite* next_write() {
    SyncStep step = next();
    auto* exchange = std::get_if<SyncExchange>(&step);
    if (!exchange) return nullptr;
    next_write_ = std::get_if<WriteRequest>(&exchange->request)
                      ? std::optional(std::get<WriteRequest>(exchange->request).write)
                      : std::nullopt;
    return next_write_ ? &*next_write_ : nullptr;
  }
  // A missing journal file counts as an empty journal.
  void expect_files_match_memory() { EXPECT_EQ(disk_->sync.value_or(SyncJournal{}), engine().entries); }

  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  // Starting at 100 seconds keeps a retry time of zero, meaning due at once, apart from the
  // current time.
  std::shared_ptr<SyncClock> elapsed_ = std::make_shared<SyncClock>(seconds(100));
  std::unique_ptr<OwnerState> state_;
  std::optional<SnapshotWrite> next_write_;
};

TEST_F(SyncStepTest, FirstContactWithAnEmptyServerAndABlankPlanAgreesAndPollsIn15Seconds) {
  EXPECT_EQ(answer_read(RemoteState{}), StepOutcome::Settled);
  ASSERT_NE(entry(), nullptr);
  // An agreement that both sides are empty is stored too; from then on it is a known base and no
  // longer a first contact.
  EXPECT_EQ(*entry(), (agreed_at(RemoteState{})));
  expect_files_match_memory();
  // Nothing is left to send, so the next poll falls at 100 + 15 = 115 seconds.
  EXPECT_EQ(engine().retry_at, now() + seconds(15));
  EXPECT_EQ(engine().write_gate, WriteGate::Confirmed);
  EXPECT_EQ(next(), SyncStep(SyncWaitFor{seconds(15)}));
}

TEST_F(SyncStepTest, APushGoesAtOnceAndItsAcknowledgementBecomesTheBase) {
  edit({"mine"});
  const SyncSnapshot mine = snapshot_of_plan(state_->plan());
  EXPECT_EQ(answer_read(RemoteState{}), StepOutcome::Settled);
  ASSERT_TRUE(entry()->pending);
  // The write is stored as pending before it is sent. It names revision 0, the empty server just
  // read, and the base stays there until the server acknowledges the write.
  EXPECT_EQ(*entry()->pending, (SnapshotWrite{0, kOperationId, mine}));
  EXPECT_EQ(entry()->base, RemoteState{});
  EXPECT_EQ(engine().retry_at, now());
  const SnapshotWrite* write = next_write();
  ASSERT_NE(write, nullptr);
  EXPECT_EQ(*write, *entry()->pending);
  EXPECT_EQ(next(), SyncStep(SyncIdle{}));  // one exchange at a time

  // A write over revision 0 must be acknowledged as revision 1. The pending write then turns into
  // the new base, and a read is due at once.
  EXPECT_EQ(answer_write(Written{1}), StepOutcome::Settled);
  EXPECT_EQ(*entry(), (agreed_at(RemoteState{1, mine})));
  expect_files_match_memory();
  EXPECT_EQ(engine().retry_at, SyncClock(0));
  SyncStep step = next();
  ASSERT_TRUE(std::holds_alternative<SyncExchange>(step));
  EXPECT_EQ(std::get<SyncExchange>(step).request, ExchangeRequest(ReadRequest{mine}));
}

TEST_F(SyncStepTest, ABlankPlanTakesTheServersContentAndKeepsItsSettings) {
  Plan plan;
  plan.dark = false;
  start(plan, true);
  const RemoteState server{7, snapshot_with({"theirs"})};
  const Marker marker = state_->marker;
  // Adopted, unlike Settled, tells the caller that the plan was replaced.
  EXPECT_EQ(answer_read(server), StepOutcome::Adopted);
  EXPECT_EQ(snapshot_of_plan(state_->plan()), *server.snapshot);
  EXPECT_FALSE(state_->plan().dark);
  EXPECT_EQ(state_->marker.sequence, marker.sequence + 1);
  EXPECT_EQ(entry()->base, server);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
  EXPECT_TRUE(disk_->workspace->sync.incoming_sync.has_value());
  expect_files_match_memory();
  EXPECT_EQ(engine().issue, std::nullopt);
}

TEST_F(SyncStepTest, AnUnverifiedOriginArchivesOtherServerContentEvenForABlankPlan) {
  // For a verified origin a blank plan would simply take the server's content. Unverified, the
  // same input is archived as a pair with an empty local half, and no base is agreed.
  start(Plan{}, false);
  const RemoteState server{2, snapshot_with({"theirs"})};
  EXPECT_EQ(answer_read(server), StepOutcome::Settled);
  ASSERT_EQ(entry()->copies.size(), 1u);
  EXPECT_EQ(entry()->copies[0], (ConflictCopy{SyncSnapshot{}, server}));
  EXPECT_EQ(entry()->active_conflict, 0u);
  EXPECT_EQ(entry()->base, std::nullopt);
  EXPECT_EQ(state_->plan(), Plan{});
  // An active conflict stops all exchanges until it is resolved; the second check shows that even
  // a retry time already past does not start one.
  EXPECT_EQ(next(), SyncStep(SyncIdle{}));
  engine().retry_at = SyncClock(0);  // SyncNow
  EXPECT_EQ(next(), SyncStep(SyncIdle{}));
}

TEST_F(SyncStepTest, BothSidesChangedIsAConflictUnlessTheLocalChangeWasHousekeeping) {
  const SyncSnapshot agreed = snapshot_with({"agreed"});
  const RemoteState server{4, snapshot_with({"theirs"})};
  Entry record = agreed_at(RemoteState{3, agreed});
  start(plan_with_tasks({"mine"}), true, SyncJournal{{kOrigin, record}});
  // The base is {3, agreed}, local is "mine" and the server has moved to revision 4, so both sides
  // changed. The pair is archived and the base stays at 3.
  EXPECT_EQ(answer_read(server), StepOutcome::Settled);
  EXPECT_EQ(entry()->active_conflict, 0u);
  EXPECT_EQ(entry()->copies[0], (ConflictCopy{snapshot_with({"mine"}), server}));
  EXPECT_EQ(entry()->base, record.base);

  // The same input again, now with a record that accounts for the whole way from the base to the
  // local content. Since the local variable never received the archived pair, the restart begins
  // without a conflict.
  record.housekeeping = Housekeeping{agreed, snapshot_with({"mine"})};
  disk_->sync = SyncJournal{{kOrigin, record}};
  restart();
  EXPECT_EQ(answer_read(server), StepOutcome::Adopted);
  EXPECT_EQ(snapshot_of_plan(state_->plan()), *server.snapshot);
  // Adopting the server's state also drops the housekeeping record, whose starting point is no
  // longer the base.
  EXPECT_EQ(*entry(), (agreed_at(server)));
}

TEST_F(SyncStepTest, ALocalChangePushesOverTheServersRevision) {
  const SyncSnapshot agreed = snapshot_with({"agreed"});
  start(plan_with_tasks({"mine"}), true, SyncJournal{{kOrigin, agreed_at(RemoteState{3, agreed})}});
  // The server's revision rose from 3 to 5 with the same content, so this is still a local change
  // alone. The base moves to 5, and the write names 5 as the revision it replaces.
  EXPECT_EQ(answer_read(RemoteState{5, agreed}), StepOutcome::Settled);
  EXPECT_EQ(entry()->pending->base_revision, 5u);
  EXPECT_EQ(entry()->base, (RemoteState{5, agreed}));
}

TEST_F(SyncStepTest, AnUnexpectedAcknowledgementKeepsTheWriteUntilAReadConfirmsIt) {
  start(plan_with_tasks({"mine"}), true);
  ASSERT_EQ(answer_read(RemoteState{}), StepOutcome::Settled);
  const SnapshotWrite write = *entry()->pending;
  // Revision 1 was due, so 2 leaves it open what the server stored. The write is kept, the gate
  // closes and the back-off starts at 2 seconds.
  EXPECT_EQ(answer_write(Written{2}), StepOutcome::Settled);
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Protocol));
  EXPECT_EQ(entry()->pending, write);
  EXPECT_EQ(engine().write_gate, WriteGate::Unconfirmed);
  EXPECT_EQ(next(), SyncStep(SyncWaitFor{seconds(2)}));
  advance(seconds(2));
  EXPECT_EQ(next_write(), nullptr);  // a read first

  // Other content on the server does not raise a conflict here, because the outcome of the pending
  // write is still unknown. The read just opens the gate again for that write.
  EXPECT_EQ(answer_read(RemoteState{2, snapshot_with({"other"})}), StepOutcome::Settled);
  EXPECT_EQ(engine().issue, std::nullopt);
  EXPECT_EQ(engine().failures, 1u);  // reads between failed writes keep the back-off
  ASSERT_NE(next_write(), nullptr);
  EXPECT_EQ(*next_write_, write);  // sent again, same operation
}

TEST_F(SyncStepTest, AfterA409OnlyAnUnchangedServerStillMakesAConflict) {
  const SyncSnapshot agreed = snapshot_with({"agreed"});
  start(plan_with_tasks({"mine"}), true, SyncJournal{{kOrigin, agreed_at(RemoteState{3, agreed})}});
  ASSERT_EQ(answer_read(RemoteState{3, agreed}), StepOutcome::Settled);
  ASSERT_TRUE(entry()->pending);
  // The pending write survives the 409, but a read is due at once and has to come before any
  // further write.
  EXPECT_EQ(answer_write(WriteConflict{}), StepOutcome::Settled);
  EXPECT_EQ(engine().write_gate, WriteGate::AfterConflict);
  EXPECT_EQ(engine().retry_at, SyncClock(0));
  EXPECT_TRUE(entry()->pending);
  EXPECT_EQ(next_write(), nullptr);

  // A later failure must not loosen the gate to Unconfirmed; the next read would then let the same
  // write go out again.
  answer_write(ExchangeFailed{Issue::http(503)});
  EXPECT_EQ(engine().write_gate, WriteGate::AfterConflict);
  // The server refused the write yet shows the very state it was based on, {3, agreed}. The
  // pending write is dropped and both sides are archived as a pair.
  EXPECT_EQ(answer_read(RemoteState{3, agreed}), StepOutcome::Settled);
  EXPECT_EQ(entry()->active_conflict, 0u);
  EXPECT_EQ(entry()->pending, std::nullopt);
  EXPECT_EQ(engine().write_gate, WriteGate::Confirmed);
}

TEST_F(SyncStepTest, ARefusedSnapshotIsNotOfferedAgainUntilItChanges) {
  const SyncSnapshot agreed = snapshot_with({"agreed"});
  start(plan_with_tasks({"mine"}), true, SyncJournal{{kOrigin, agreed_at(RemoteState{3, agreed})}});
  ASSERT_EQ(answer_read(RemoteState{3, agreed}), StepOutcome::Settled);
  // A refusal is a final answer about this content, so it is recorded with its status and does not
  // count towards the back-off.
  EXPECT_EQ(answer_write(WriteRejected{413}), StepOutcome::Settled);
  EXPECT_EQ(entry()->rejected, (RejectedWrite{snapshot_with({"mine"}), 413}));
  EXPECT_EQ(entry()->pending, std::nullopt);
  EXPECT_EQ(engine().failures, 0u);

  const int writes = disk_->writes;
  // The plan still equals the refused snapshot, so nothing is queued or stored, and polling goes
  // on at the usual 15 seconds.
  EXPECT_EQ(answer_read(RemoteState{3, agreed}), StepOutcome::Settled);
  EXPECT_EQ(disk_->writes, writes);
  EXPECT_EQ(entry()->pending, std::nullopt);
  EXPECT_EQ(next(), SyncStep(SyncWaitFor{seconds(15)}));

  // New content no longer matches the refused snapshot; the next read clears the refusal and
  // queues a write.
  edit({"mine", "smaller"});
  EXPECT_EQ(answer_read(RemoteState{3, agreed}), StepOutcome::Settled);
  EXPECT_EQ(entry()->rejected, std::nullopt);
  EXPECT_EQ(entry()->pending->snapshot, snapshot_of_plan(state_->plan()));
}

TEST_F(SyncStepTest, ARefusedHousekeepingWriteIsRecordedToo) {
  const SyncSnapshot agreed = snapshot_with({"agreed"});
  Entry record = agreed_at(RemoteState{3, agreed});
  record.housekeeping = Housekeeping{agreed, snapshot_with({"cleaned"})};
  start(plan_with_tasks({"cleaned"}), true, SyncJournal{{kOrigin, record}});
  ASSERT_EQ(answer_read(RemoteState{3, agreed}), StepOutcome::Settled);
  // The local side is exactly where housekeeping ended and the server has not moved, so the change
  // is pushed and the write is marked as housekeeping.
  ASSERT_TRUE(entry()->pending_housekeeping);
  EXPECT_EQ(answer_write(WriteRejected{422}), StepOutcome::Settled);
  EXPECT_EQ(engine().issue, std::nullopt);
  EXPECT_EQ(entry()->rejected->status, 422);
  EXPECT_FALSE(entry()->pending_housekeeping);
  // Only the mark on the write goes. The record itself still explains how the local side differs
  // from the base, which has not changed.
  EXPECT_EQ(entry()->housekeeping, record.housekeeping);
  expect_files_match_memory();
}

TEST_F(SyncStepTest, APlanChangedDuringTheReadMakesItStale) {
  const SyncSnapshot before = snapshot_of_plan(state_->plan());
  engine().in_flight = InFlight::Read;
  edit({"typed meanwhile"});
  // Counted after the edit, since committing the edit writes to the disk as well.
  const int writes = disk_->writes;
  // The answer belongs to the plan as it was before the edit, so deciding on it could overlook
  // what was typed. It is dropped without a record, and the read is repeated after half a second.
  EXPECT_EQ(apply_exchange_result(engine(), now(), *state_, Fetched{before, RemoteState{}}), StepOutcome::Stale);
  EXPECT_EQ(disk_->writes, writes);
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(engine().retry_at, now() + milliseconds(500));
  EXPECT_EQ(engine().write_gate, WriteGate::Unconfirmed);
}

TEST_F(SyncStepTest, FailuresBackOffTwoFourEightThenFifteenSeconds) {
  const SyncClock expected[] = {seconds(2), seconds(4), seconds(8), seconds(15), seconds(15)};
  for (SyncClock delay : expected) {
    // Choosing the step puts the read in flight; without that, the failure below would count as an
    // answer nobody asked for.
    SyncStep step = next();
    ASSERT_TRUE(std::holds_alternative<SyncExchange>(step));
    apply_exchange_result(engine(), now(), *state_, ExchangeFailed{Issue::of(IssueKind::Network)});
    EXPECT_EQ(engine().retry_at, now() + delay);
    EXPECT_EQ(next(), SyncStep(SyncWaitFor{delay}));
    advance(delay);
  }
  // Five failures, yet the count stops at 4, the step with the longest delay.
  EXPECT_EQ(engine().failures, 4u);
  // An attempt made due at once does not reset the spacing of later failures.
  advance(seconds(1));
  engine().retry_at = SyncClock(0);
  ASSERT_TRUE(std::holds_alternative<SyncExchange>(next()));
  apply_exchange_result(engine(), now(), *state_, ExchangeFailed{Issue::http(500)});
  EXPECT_EQ(engine().retry_at, now() + seconds(15));
  // A clean read resets it.
  ASSERT_EQ(answer_read(RemoteState{}), StepOutcome::Settled);
  EXPECT_EQ(engine().failures, 0u);
  EXPECT_EQ(engine().issue, std::nullopt);
}

TEST_F(SyncStepTest, AFailedStoreOfAPushLeavesTheOldRecordAndSendsNothing) {
  start(plan_with_tasks({"mine"}), true, SyncJournal{{kOrigin, agreed_at(RemoteState{})}});
  // The write has to be stored before it may be sent. When storing fails, memory keeps the old
  // record too, so there is nothing to send.
  disk_->fail_writes_from_now();
  EXPECT_EQ(answer_read(RemoteState{}), StepOutcome::Settled);
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Storage));
  EXPECT_EQ(*entry(), (agreed_at(RemoteState{})));
  EXPECT_EQ(engine().write_gate, WriteGate::Unconfirmed);
  // Passes the 2-second back-off, so that the missing write is not merely due to waiting.
  advance(seconds(2));
  EXPECT_EQ(next_write(), nullptr);
}

TEST_F(SyncStepTest, AnswersNobodyAskedForAreProtocol) {
  // No exchange has been chosen yet, so even a well-formed answer is refused.
  EXPECT_EQ(apply_exchange_result(engine(), now(), *state_, Fetched{SyncSnapshot{}, RemoteState{}}),
            StepOutcome::Settled);
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Protocol));
  engine().in_flight = InFlight::None;
  // The failure's own cause is not taken over: without an exchange in flight the issue is
  // Protocol, not Network.
  apply_exchange_result(engine(), now(), *state_, ExchangeFailed{Issue::of(IssueKind::Network)});
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Protocol));
  // An exchange is in flight, but the kind of answer does not fit it.
  answer_write(Fetched{SyncSnapshot{}, RemoteState{}});
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Protocol));
  answer_read(RemoteState{});
  EXPECT_EQ(engine().issue, std::nullopt);
  engine().in_flight = InFlight::Read;
  apply_exchange_result(engine(), now(), *state_, Written{1});
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Protocol));
  answer_write(Written{1});  // no pending write
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Protocol));
  // Revision 0 means an empty server, so it cannot come with a snapshot, not even a blank one.
  answer_read(RemoteState{0, SyncSnapshot{}});  // an invalid server state
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::Protocol));
  // The three are the write answer to a read, the acknowledgement without a pending write and the
  // invalid server state.
  EXPECT_EQ(engine().failures, 3u);  // counted since the clean read
}

TEST_F(SyncStepTest, AnAcknowledgementLostWithTheOwnerIsConfirmedAndReplayedWithoutADuplicate) {
  start(plan_with_tasks({"mine"}), true, SyncJournal{{kOrigin, agreed_at(RemoteState{})}});
  ASSERT_EQ(answer_read(RemoteState{}), StepOutcome::Settled);
  const SnapshotWrite write = *entry()->pending;
  // The server stored the write (revision 1), and the owner died before it heard so.
  restart();
  // The content already matches, but the stored write is still pending, so it is sent again under
  // the same operation id and not quietly dropped.
  ASSERT_EQ(answer_read(RemoteState{1, write.snapshot}), StepOutcome::Settled);
  ASSERT_NE(next_write(), nullptr);
  EXPECT_EQ(*next_write_, write);
  // The pending write was based on revision 0, so the replayed answer 1 is the expected one and
  // settles the record.
  EXPECT_EQ(answer_write(Written{1}), StepOutcome::Settled);  // the server's replayed first answer
  EXPECT_EQ(*entry(), (agreed_at(RemoteState{1, write.snapshot})));
  expect_files_match_memory();
}

TEST_F(SyncStepTest, NextStepIsIdleWithoutAnOriginOrUsableRecordsAndWaitsForTheRetryTime) {
  EXPECT_TRUE(std::holds_alternative<SyncExchange>(next()));
  // The read chosen just above is still in flight, so no second one starts.
  EXPECT_EQ(next(), SyncStep(SyncIdle{}));
  engine().in_flight = InFlight::None;
  engine().retry_at = now() + milliseconds(1500);
  EXPECT_EQ(next(), SyncStep(SyncWaitFor{milliseconds(1500)}));
  // Unusable records stop the loop even though the retry time has passed; the last check shows the
  // same for a missing origin.
  engine().entries_usable = false;
  engine().retry_at = SyncClock(0);
  EXPECT_EQ(next(), SyncStep(SyncIdle{}));
  engine().entries_usable = true;
  engine().origin.reset();
  EXPECT_EQ(next(), SyncStep(SyncIdle{}));
}

TEST_F(SyncStepTest, APlanBeyondTheIdentifierLimitIsReportedAfterTheStep) {
  Plan plan = plan_with_tasks({"mine"});
  // A plan at the limit cannot be shared, so the read ends in a LocalSnapshot issue and no record
  // is created for the origin.
  plan.next_id = kSyncNextIdLimit;
  start(plan, true);
  answer_read(RemoteState{});
  EXPECT_EQ(engine().issue, Issue::of(IssueKind::LocalSnapshot));
  EXPECT_EQ(entry(), nullptr);
}

}  // namespace
}  // namespace planner

/*
 * Tests the synchronisation at two levels. AdvanceSyncTest calls advance_sync by hand over files
 * in memory, with a clock that moves only when a test moves it, so delays and write counts can be
 * compared exactly. SyncThreadTest runs owner_worker on a real thread with the steady clock, so
 * its tests poll for results under the state lock and end the thread through a flag and a
 * notification. Exchanges are answered by functions in the tests, except in the last one, which
 * goes over HTTPS to a test server.
 */
#include "owner/sync_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "owner/state/testing/memory_profile_files.h"
#include "sync/journal_records.h"
#include "sync/shared_snapshot.h"
#include "sync/sync_step.h"
#include "tests/support/temporary_directory.h"
#include "tests/sync/sync_test_server.h"

namespace planner {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::kOrigin;
using testing::MemoryDisk;
using testing::plan_with_tasks;

// Waits until `done()` holds, for at most `limit`.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds limit = seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so it is evaluated at least once, and a result
  // that comes during the last sleep still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

// advance_sync driven by hand, with the exchange results the test gives and its own clock.
class AdvanceSyncTest : public ::testing::Test {
 protected:
  // The state is built from what the disk holds, so the disk is filled first. It shares elapsed_
  // with the test, which moves time by adding to it.
  void start(const Plan& plan, SyncFields fields) {
    disk_->workspace = WorkspaceDocument{plan, std::move(fields)};
    state_ = testing::state_over(disk_, testing::configured_setting(), elapsed_);
  }
  // With the origin already verified, a clean read causes no metadata write, and the restore to
  // the plan from before the clock is not considered.
  static SyncFields verified() {
    SyncFields fields;
    fields.verified_sync_origins.insert(kOrigin);
    return fields;
  }

  Result<SyncStep, LocalError> step() { return advance_sync(*state_, held_); }
  // The next step must be an exchange; it is answered with what `answer` makes of it.
  SyncStep exchange(const std::function<ExchangeResult(const ExchangeRequest&)>& answer) {
    // Takes two steps: the first asks for the exchange, the second applies the answer and returns
    // the choice after it. A step that fails or asks for something else is reported as a test
    // failure and gives SyncIdle.
    auto first = step();
    EXPECT_TRUE(first.ok());
    const auto* exchange = first.ok() ? std::get_if<SyncExchange>(&first.value()) : nullptr;
    if (!exchange) {
      ADD_FAILURE() << "no exchange was due";
      return SyncIdle{};
    }
    held_ = answer(exchange->request);
    auto next = step();
    EXPECT_TRUE(next.ok());
    return next.ok() ? next.value() : SyncStep(SyncIdle{});
  }
  static std::function<ExchangeResult(const ExchangeRequest&)> server_at(RemoteState remote) {
    return [remote](const ExchangeRequest& request) {
      // Echoes the plan sent with the request, as a read made for the current plan would. std::get
      // throws for any other kind of request, so this answer fits only where a read is due.
      return ExchangeResult(Fetched{std::get<ReadRequest>(request).local, remote});
    };
  }
  static std::function<ExchangeResult(const ExchangeRequest&)> failing() {
    return [](const ExchangeRequest&) { return ExchangeResult(ExchangeFailed{Issue::of(IssueKind::Network)}); };
  }

  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  // Starts above zero, so that a retry_at of 0 lies in the past and means at once.
  std::shared_ptr<SyncClock> elapsed_ = std::make_shared<SyncClock>(seconds(50));
  std::unique_ptr<OwnerState> state_;
  std::optional<ExchangeResult> held_;
};

TEST_F(AdvanceSyncTest, ACleanReadVerifiesTheOriginOnceAndPublishesTheResult) {
  start(Plan{}, SyncFields{});
  EXPECT_EQ(exchange(server_at(RemoteState{})), SyncStep(SyncWaitFor{seconds(15)}));
  EXPECT_TRUE(state_->sync_fields.verified_sync_origins.contains(kOrigin));
  EXPECT_TRUE(disk_->workspace->sync.verified_sync_origins.contains(kOrigin));
  EXPECT_EQ(held_, std::nullopt);

  *elapsed_ += seconds(15);
  // The origin is in the set by now and the server has not changed, so the second read must write
  // neither file.
  const int writes = disk_->writes;
  EXPECT_EQ(exchange(server_at(RemoteState{})), SyncStep(SyncWaitFor{seconds(15)}));
  EXPECT_EQ(disk_->writes, writes);

  // A problem counts once in the generation, and so does its end.
  *elapsed_ += seconds(15);
  const std::uint64_t generation = state_->sync_generation;
  exchange(failing());
  EXPECT_EQ(state_->sync_report.issue, Issue::of(IssueKind::Network));
  EXPECT_EQ(state_->sync_generation, generation + 1);
  *elapsed_ += seconds(2);
  // The first failure sets a delay of 2 seconds, which the clock has just passed, so an exchange
  // is due again.
  exchange(server_at(RemoteState{}));
  EXPECT_EQ(state_->sync_report.issue, std::nullopt);
  EXPECT_EQ(state_->sync_generation, generation + 2);
}

TEST_F(AdvanceSyncTest, AVerificationThatCannotBeSavedIsTakenBack) {
  start(Plan{}, SyncFields{});
  // Done without exchange(), which expects its second step to succeed; here that step must fail.
  auto first = step();
  ASSERT_TRUE(first.ok());
  const auto* due = std::get_if<SyncExchange>(&first.value());
  ASSERT_NE(due, nullptr);
  held_ = server_at(RemoteState{})(due->request);
  // sync.json takes the read (write 1); workspace.json refuses the verification (write 2).
  disk_->fail_from_write = disk_->writes + 2;
  auto failed = step();
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().kind(), LocalError::Kind::Storage);
  // The origin was inserted before the write was tried, so an empty set shows that verify_origin
  // removed it again.
  EXPECT_TRUE(state_->sync_fields.verified_sync_origins.empty());
  EXPECT_TRUE(disk_->workspace->sync.verified_sync_origins.empty());
}

TEST_F(AdvanceSyncTest, AProfileSynchronisedSinceCreationRecordsNoVerification) {
  SyncFields fields;
  // This flag makes verify_origin return before it touches the set.
  fields.atomic_sync_since_creation = true;
  start(Plan{}, fields);
  exchange(server_at(RemoteState{}));
  EXPECT_TRUE(state_->sync_fields.verified_sync_origins.empty());
}

TEST_F(AdvanceSyncTest, AFailedRecoveryKeepsTheResultForTheRetry) {
  start(Plan{}, verified());
  // This step leaves the engine with a read in flight, which the last check relies on.
  ASSERT_TRUE(std::holds_alternative<SyncExchange>(step().value()));
  held_ = ExchangeFailed{Issue::of(IssueKind::Network)};
  // Together these two fields make the recovery refuse. It runs before the result is taken, so the
  // engine must not have seen the failure yet.
  state_->sync_fields.manual_cleanup = ManualCleanup{};
  state_->sync_fields.incoming_sync = Incoming{};
  auto refused = step();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind(), LocalError::Kind::ConfirmationPending);
  EXPECT_TRUE(held_.has_value());
  EXPECT_EQ(state_->sync_engine.in_flight, InFlight::Read);
}

TEST_F(AdvanceSyncTest, APullWhoseRecordCannotBeStoredRetriesEverySecondUntilRecovered) {
  start(Plan{}, verified());
  const RemoteState server{3, testing::snapshot_of_titles({"theirs"})};
  disk_->fail_from_write = disk_->writes + 2;  // workspace.json succeeds, sync.json fails
  EXPECT_EQ(exchange(server_at(server)), SyncStep(SyncWaitFor{seconds(1)}));
  // The pulled plan is in place although its record is not: the report shows the step as Adopted
  // together with a Storage problem, and incoming_sync marks the unfinished half.
  EXPECT_EQ(snapshot_of_plan(state_->plan()), *server.snapshot);
  EXPECT_EQ(state_->sync_report.issue, Issue::of(IssueKind::Storage));
  EXPECT_EQ(state_->sync_report.step, static_cast<std::uint8_t>(StepOutcome::Adopted));
  EXPECT_TRUE(state_->sync_fields.incoming_sync.has_value());

  disk_->fail_from_write.reset();
  // No result is held any more, so it is the recovery at the start of this step that stores the
  // record and clears incoming_sync.
  ASSERT_TRUE(step().ok());
  EXPECT_EQ(state_->sync_fields.incoming_sync, std::nullopt);
  ASSERT_TRUE(disk_->sync.has_value());
  EXPECT_EQ(disk_->sync->at(kOrigin).base, server);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
}

TEST_F(AdvanceSyncTest, FirstContactPutsThePlanBackToItsStateBeforeTheClock) {
  SyncFields fields;
  const SyncSnapshot before_clock = testing::snapshot_of_titles({"as the user left it"});
  // The restore also needs an origin that is not verified, so the fields name none.
  fields.legacy_before_clock = before_clock;
  start(plan_with_tasks({"changed by the clock"}), fields);
  const Marker marker = state_->marker;
  // The answer carries the plan as the clock left it, so the restore goes ahead. The commit then
  // makes that answer stale, and the engine asks for another read after 500 milliseconds instead
  // of the usual 15 seconds.
  EXPECT_EQ(exchange(server_at(RemoteState{})), SyncStep(SyncWaitFor{milliseconds(500)}));
  EXPECT_EQ(snapshot_of_plan(state_->plan()), before_clock);
  EXPECT_EQ(state_->sync_fields.legacy_before_clock, std::nullopt);
  // Exactly one commit: the restore itself, with nothing adopted from the stale read.
  EXPECT_EQ(state_->marker.sequence, marker.sequence + 1);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
  EXPECT_EQ(state_->sync_report.step, static_cast<std::uint8_t>(StepOutcome::Stale));
}

TEST_F(AdvanceSyncTest, FailuresAreSpacedAndSyncNowGoesAtOnceWithoutResettingTheSpacing) {
  start(Plan{}, verified());
  // The delay doubles from 2 to 8 seconds, and where doubling would give 16 it stops at 15.
  for (auto delay : {seconds(2), seconds(4), seconds(8), seconds(15), seconds(15)}) {
    EXPECT_EQ(exchange(failing()), SyncStep(SyncWaitFor{delay}));
    *elapsed_ += delay;
  }
  *elapsed_ += seconds(3);
  // This exchange comes 3 seconds late and the full 15 seconds still follow, so the delay counts
  // from the failure and not from the missed deadline.
  EXPECT_EQ(exchange(failing()), SyncStep(SyncWaitFor{seconds(15)}));
  state_->sync_engine.retry_at = SyncClock(0);  // SyncNow
  // Had the early exchange reset the count of failures, the delay would be back at 2 seconds.
  EXPECT_EQ(exchange(failing()), SyncStep(SyncWaitFor{seconds(15)}));
}

TEST_F(AdvanceSyncTest, NothingIsExchangedWhileAPairAwaitsTheUser) {
  start(plan_with_tasks({"mine"}), SyncFields{});
  // The two sides differ and no earlier agreement is recorded, so neither can simply replace the
  // other and the pair is kept as conflict 0.
  exchange(server_at(RemoteState{2, testing::snapshot_of_titles({"theirs"})}));
  ASSERT_EQ(state_->sync_engine.origin_entry()->active_conflict, 0u);
  EXPECT_EQ(step().value(), SyncStep(SyncIdle{}));
  // The same assignment forces an exchange during a back-off, but must not do so during a
  // conflict.
  state_->sync_engine.retry_at = SyncClock(0);
  EXPECT_EQ(step().value(), SyncStep(SyncIdle{}));
}

// The thread itself, over an owner state in memory.
class SyncThreadTest : public ::testing::Test {
 protected:
  // Copies plan_ to the disk, so a test that wants its own plan sets it before calling this.
  // Without an exchange function the worker uses the real HTTPS one.
  void start(SyncConfig config, ExchangeFunction exchange = nullptr) {
    SyncFields fields;
    fields.verified_sync_origins.insert(config.origin);
    disk_->workspace = WorkspaceDocument{plan_, fields};
    shared_ = std::make_shared<OwnerShared>(
        testing::state_with_clock(disk_, SyncSetting::configured(config), steady_clock()));
    thread_ = std::thread([this, config, exchange] { owner_worker(shared_, config, exchange, &stop_); });
  }
  void TearDown() override {
    if (!thread_.joinable()) return;
    stop_ = true;
    // Taking the lock once after setting the flag closes a gap: a worker that had just read the
    // flag as false is by then waiting, or will read it again. Without this the notification could
    // fall between its check and its wait, and an idle worker would never wake.
    shared_->with_state([](OwnerState&) {});
    shared_->state_changed.notify_all();
    thread_.join();
  }
  static ElapsedClock steady_clock() {
    // Time counts from about zero at the start of the test, so a retry_at of 0 is already due.
    auto start = std::chrono::steady_clock::now();
    return [start] { return std::chrono::duration_cast<SyncClock>(std::chrono::steady_clock::now() - start); };
  }
  template <typename F>
  auto with_state(F fn) {
    return shared_->with_state(fn);
  }
  void sync_now() {
    // Changed under the lock and then notified, so the worker either sees the new time in its next
    // step or is woken from its wait.
    with_state([](OwnerState& state) { state.sync_engine.retry_at = SyncClock(0); });
    shared_->state_changed.notify_all();
  }

  Plan plan_;
  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  std::shared_ptr<OwnerShared> shared_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(SyncThreadTest, RequestsAreServedWhileAnExchangeHangs) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> calls{0};
  start(*testing::configured_setting().config(), [&](SyncConfig, ExchangeRequest) {
    ++calls;
    released.wait();
    return ExchangeResult(ExchangeFailed{Issue::of(IssueKind::Network)});
  });
  ASSERT_TRUE(eventually([&] { return calls == 1; }));
  // Runs on a thread of its own, so that a worker holding the lock during the exchange shows up as
  // a timeout after 5 seconds.
  auto request =
      std::async(std::launch::async, [&] { return with_state([](OwnerState& state) { return state.marker; }); });
  EXPECT_EQ(request.wait_for(seconds(5)), std::future_status::ready);
  release.set_value();
  // Once released, the failure must still reach the engine through the next step.
  EXPECT_TRUE(
      eventually([&] { return with_state([](OwnerState& state) { return state.sync_engine.issue.has_value(); }); }));
}

TEST_F(SyncThreadTest, SyncNowStartsAnExchangeDuringTheBackOffWithoutResettingIt) {
  std::atomic<int> calls{0};
  start(*testing::configured_setting().config(), [&](SyncConfig, ExchangeRequest) {
    ++calls;
    return ExchangeResult(ExchangeFailed{Issue::of(IssueKind::Network)});
  });
  ASSERT_TRUE(eventually([&] { return calls == 1; }));
  // Being called is not enough: the failure must also have been applied, or applying it later
  // would overwrite the values set below.
  ASSERT_TRUE(
      eventually([&] { return with_state([](OwnerState& state) { return state.sync_engine.failures == 1u; }); }));
  with_state([](OwnerState& state) {
    state.sync_engine.failures = 3;
    // The next regular attempt is now a minute away, so a second call within 10 seconds can only
    // come from sync_now.
    state.sync_engine.retry_at = state.elapsed() + seconds(60);
  });
  sync_now();
  ASSERT_TRUE(eventually([&] { return calls == 2; }, seconds(10)));
  EXPECT_TRUE(
      eventually([&] { return with_state([](OwnerState& state) { return state.sync_engine.failures == 4u; }); }));
  SyncClock left = with_state([](OwnerState& state) { return state.sync_engine.retry_at - state.elapsed(); });
  // The fourth failure in a row gives a delay of 15 seconds, while a count that had been reset
  // would give 2; 10 tells the two apart with room for a slow machine.
  EXPECT_GT(left, seconds(10));
}

TEST_F(SyncThreadTest, PushesALocalPlanPullsAnotherDevicesChangeAndPausesOnAConflict) {
  testing::SyncTestServer server;
  testing::TemporaryDirectory dir;
  testing::write_file(dir.file("token"), testing::kTestToken);
  plan_ = plan_with_tasks({"mine"});
  start(SyncConfig{server.origin(), dir.file("token"), testing::TestCertificates::get().root_a()});
  const SyncSnapshot mine = snapshot_of_plan(plan_);
  // The worker reads first and then pushes, and the server stores the pushed plan as revision 1.
  ASSERT_TRUE(eventually([&] { return server.state() == RemoteState{1, mine}; }));

  const SyncSnapshot theirs = testing::snapshot_of_titles({"theirs", "from the laptop"});
  // Stands for a push by another device on top of revision 1; as the local plan is unchanged since
  // then, it is simply adopted.
  server.set_state(RemoteState{2, theirs});
  sync_now();
  ASSERT_TRUE(eventually(
      [&] { return with_state([](OwnerState& state) { return snapshot_of_plan(state.plan()); }) == theirs; }));

  // Both sides change: the pair is archived and nothing more is sent.
  server.set_state(RemoteState{3, testing::snapshot_of_titles({"theirs again"})});
  // The server is changed first, so a push of this plan cannot get in before revision 3. Both
  // sides then differ from the plan agreed at revision 2.
  with_state([](OwnerState& state) { ASSERT_TRUE(state.commit_command_plan(plan_with_tasks({"mine again"})).ok()); });
  sync_now();
  ASSERT_TRUE(eventually([&] {
    return with_state([](OwnerState& state) {
      const Entry* entry = state.sync_engine.origin_entry();
      return entry && entry->active_conflict.has_value();
    });
  }));
  std::size_t requests = server.log().size();
  sync_now();
  std::this_thread::sleep_for(milliseconds(700));  // time for a request that must not come
  EXPECT_EQ(server.log().size(), requests);

  for (const testing::LoggedRequest& request : server.log()) {
    EXPECT_EQ(request.target, "/api/snapshot");
    // Checks both directions: a GET has no Content-Type, and a request of another method has one.
    EXPECT_EQ(request.header("Content-Type").empty(), request.method == "GET");
  }
}

}  // namespace
}  // namespace planner

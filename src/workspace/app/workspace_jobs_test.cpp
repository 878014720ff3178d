/*
 * Checks the owner jobs against a real owner and the job mechanism against thread starters made to
 * misbehave. The OwnerJobs fixture opens an owner, wraps it in a request counter and reads the
 * starting plan, whose marker the tests then pass as the known or base marker. The plain Jobs
 * tests need no owner: they look at what the receiver sees when a thread cannot start, ends
 * without replying or is still working.
 */
#include "workspace/app/workspace_jobs.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "workspace/testing/awaited_threads.h"
#include "workspace/testing/owner_profile.h"

namespace planner::workspace {
namespace {

const Date kToday = Date::ymd(2026, 7, 1);

// Counts the requests a job makes of the real owner behind it.
class CountingOwner final : public OwnerChannel {
 public:
  // Forwards each request to the wrapped owner after counting it, so a request that fails is
  // counted too. In the overrides below the comma operator runs count() first and returns the
  // wrapped owner's reply.
  explicit CountingOwner(SharedOwner inner) : inner_(std::move(inner)) {}
  OwnerReply<std::uint32_t> info() const override { return count(), inner_->info(); }
  OwnerReply<Plan> desktop() const override { return count(), inner_->desktop(); }
  OwnerReply<std::uint64_t> wait(const Changes& seen) const override { return count(), inner_->wait(seen); }
  OwnerReply<Plan> save_snapshot(const Marker& base, const Plan& plan) const override {
    return count(), inner_->save_snapshot(base, plan);
  }
  OwnerReply<SyncStatus> sync_status() const override { return count(), inner_->sync_status(); }
  OwnerReply<SyncReview> review(const std::optional<PairTarget>& target) const override {
    return count(), inner_->review(target);
  }
  OwnerReply<Unit> sync_now() const override { return count(), inner_->sync_now(); }
  OwnerReply<Unit> resolve(const PairChoice& choice) const override { return count(), inner_->resolve(choice); }
  OwnerReply<Plan> copy(const PairChoice& choice) const override { return count(), inner_->copy(choice); }
  OwnerReply<Plan> snapshot() const override { return count(), inner_->snapshot(); }
  OwnerReply<QueryResult> query(const Query& asked, Date today) const override {
    return count(), inner_->query(asked, today);
  }
  OwnerReply<CommandResult> execute(const Command& command, Date today) const override {
    return count(), inner_->execute(command, today);
  }
  OwnerReply<Unit> replace(const Marker& base, const Plan& plan) const override {
    return count(), inner_->replace(base, plan);
  }

  int requests() const { return requests_.load(); }

 private:
  // The requests are const, so the counter is mutable; it is atomic because jobs count on their
  // own threads while the test reads it.
  void count() const { requests_.fetch_add(1); }
  SharedOwner inner_;
  mutable std::atomic<int> requests_{0};
};

template <typename T>
JobReply<T> reply_within(PendingJob<T>& job, Clock::duration limit = std::chrono::seconds(30)) {
  // Three results are told apart: an error from the job, an empty optional when the limit passed
  // first, and a value. The middle one is turned into an Unavailable error so that a test checks a
  // single ok().
  auto reply = recv_job_reply(job, limit);
  if (!reply.ok()) return err(std::move(reply).error());
  if (!reply->has_value()) return err(LocalError::unavailable("no reply in time"));
  return std::move(**reply);
}

class OwnerJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The opener gets no stop flag, as nothing here closes the channel early.
    auto opened = profile_.opener()(nullptr);
    ASSERT_TRUE(opened.ok()) << opened.error().display();
    owner_ = std::make_shared<CountingOwner>(std::move(opened).value());
    // This read goes through the counter as well, so requests() is already 1 when a test body
    // starts; tests compare against a count taken at their own start.
    auto plan = owner_->desktop();
    ASSERT_TRUE(plan.ok());
    confirmed_ = std::move(plan).value();
  }

  // Members are destroyed in reverse order, so this one goes last, after the owner and its
  // profile. It must also come before threads_, which is initialized from it.
  AwaitedThreads awaited_;
  testing::OwnerProfile profile_;
  std::shared_ptr<CountingOwner> owner_;
  Versioned<Plan> confirmed_;
  RepaintHandle repaint_ = RepaintHandle::detached();
  ThreadStarter threads_ = awaited_.starter();
};

TEST_F(OwnerJobs, AReadDownloadsThePlanOnlyWhenItChangedOrIsForced) {
  // The expected differences run on from this one count: 1 after the unchanged read (status), then
  // 3 after the forced one (status and plan again).
  const int before = owner_->requests();
  auto unchanged = spawn_read_confirmed_job(repaint_, threads_, owner_, confirmed_.marker, false, kToday);
  auto read = reply_within(unchanged);
  ASSERT_TRUE(read.ok()) << read.error().display();
  EXPECT_FALSE(read->plan.has_value());
  EXPECT_FALSE(read->sidebar.has_value());
  EXPECT_EQ(owner_->requests() - before, 1) << "the status alone";

  auto forced = spawn_read_confirmed_job(repaint_, threads_, owner_, confirmed_.marker, true, kToday);
  read = reply_within(forced);
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read->plan.has_value());
  EXPECT_EQ(read->plan->marker, confirmed_.marker);
  EXPECT_EQ(owner_->requests() - before, 3) << "status and plan";

  // The task is added through the profile's command, past the counting owner, so the owner's
  // marker moves on while confirmed_.marker stays at the old state.
  ASSERT_EQ(profile_.quenmark({"task", "add", "Elsewhere"}).status, 0);
  auto changed = spawn_read_confirmed_job(repaint_, threads_, owner_, confirmed_.marker, false, kToday);
  read = reply_within(changed);
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read->plan.has_value()) << "a changed marker brings the plan";
  ASSERT_EQ(read->plan->value.tasks.size(), 1u);
  EXPECT_EQ(read->plan->value.tasks[0].title, "Elsewhere");
  ASSERT_TRUE(read->sidebar.has_value()) << "the plan comes with its sidebar summary";
  EXPECT_EQ(*read->sidebar, summarize_for_sidebar(read->plan->value.tasks, kToday));
  // The new task was given nothing but a title, and it is counted in the inbox.
  EXPECT_EQ(read->sidebar->counts.inbox, 1u);
}

TEST_F(OwnerJobs, ASaveIsConfirmedOnItsBaseAndRefusedOnAStaleOne) {
  Plan edited = confirmed_.value;
  ASSERT_TRUE(edited.add_task("Saved from the window", std::nullopt, std::nullopt, false).ok());
  // The plan is passed by value and edited stays intact, so the same edit can be submitted again
  // below.
  auto save = spawn_save_job(repaint_, threads_, edited, owner_, confirmed_.marker);
  auto outcome = reply_within(save);
  ASSERT_TRUE(outcome.ok()) << outcome.error().display();
  const auto* confirmed = std::get_if<SaveConfirmed>(&*outcome);
  ASSERT_NE(confirmed, nullptr);
  EXPECT_NE(confirmed->saved.marker, confirmed_.marker);
  EXPECT_EQ(confirmed->saved.value.tasks.size(), 1u);
  const Marker saved = confirmed->saved.marker;

  // The base is the one the first save already replaced. The owner refuses it, and the conflict
  // names the marker it holds now, which is the one the first save returned.
  auto stale = spawn_save_job(repaint_, threads_, edited, owner_, confirmed_.marker);
  outcome = reply_within(stale);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().kind(), LocalError::Kind::Conflict);
  EXPECT_EQ(outcome.error().current(), saved);
}

TEST(Jobs, AThreadThatCannotStartIsUnavailableAtTheNextLook) {
  int bodies_run = 0;
  // Reports a start failure and never calls the body it was given, so the error has to reach the
  // receiver by way of spawn_job itself.
  const ThreadStarter refusing = [](std::string_view, std::function<void()>) -> Status<IoError> {
    return err(IoError::from_os(EAGAIN));
  };
  auto job = spawn_job<int>(refusing, RepaintHandle::detached(), [&]() -> JobReply<int> { return ++bodies_run; });
  // A zero limit suffices: no thread is running, so the failure must already be waiting when the
  // job is first looked at.
  auto reply = recv_job_reply(job, Clock::duration::zero());
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind(), LocalError::Kind::Unavailable);
  EXPECT_EQ(reply.error().text(), IoError::from_os(EAGAIN).text());
  EXPECT_EQ(bodies_run, 0);
}

TEST(Jobs, AThreadThatEndsWithoutReplyingIsAnUnknownOutcome) {
  // A thread that starts but never runs its body, as when it ended abnormally.
  std::thread dropper;
  const ThreadStarter dropping = [&](std::string_view, std::function<void()> body) -> Status<IoError> {
    // Assigning nullptr destroys the body, and with it what the body held for replying, without
    // running it. The receiver then learns that no answer can come, well before its ten seconds
    // are over.
    dropper = std::thread([dropped = std::move(body)]() mutable { dropped = nullptr; });
    return Unit{};
  };
  auto job = spawn_job<int>(dropping, RepaintHandle::detached(), []() -> JobReply<int> { return 1; });
  auto reply = recv_job_reply(job, std::chrono::seconds(10));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind(), LocalError::Kind::UnknownOutcome);
  EXPECT_EQ(reply.error().display(), "unknown outcome, read the workspace before retrying: workspace worker exited");
  dropper.join();
}

TEST(Jobs, NothingYetLeavesTheJobPending) {
  std::promise<void> release;
  // A shared future can be copied, which a closure kept in a std::function needs; a plain
  // std::future can only be moved.
  auto released = release.get_future().share();
  AwaitedThreads threads;
  auto job = spawn_job<int>(threads.starter(), RepaintHandle::detached(), [released]() -> JobReply<int> {
    released.wait();
    return 7;
  });
  // The job is blocked until release is set, so this look must find nothing: an ok reply holding
  // an empty optional, which is different from an error. The job stays usable for the second look.
  auto first = recv_job_reply(job, Clock::duration::zero());
  ASSERT_TRUE(first.ok());
  EXPECT_FALSE(first->has_value());
  release.set_value();
  auto second = recv_job_reply(job, std::chrono::seconds(10));
  ASSERT_TRUE(second.ok() && second->has_value());
  EXPECT_EQ(**second, 7);
}

}  // namespace
}  // namespace planner::workspace

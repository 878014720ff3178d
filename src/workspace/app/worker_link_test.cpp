/*
 * Checks what the link's events thread reports for the answers to its Waits, and how it ends once
 * nobody listens. Some tests queue those answers in a ScriptedOwner, running the thread directly
 * through EventsRun or behind open_workspace_link; others use the owner processes of an
 * OwnerProfile. Events are read from a channel with a time limit, so a missing event fails an
 * assertion instead of blocking the test.
 */
#include "workspace/app/worker_link.h"

#include <gtest/gtest.h>

#include <thread>

#include "client/owner_client.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/awaited_threads.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/scripted_owner.h"

namespace planner::workspace {
namespace {

using testing::marker_of;
using testing::ScriptedOwner;

// Waits up to `limit` for the next event.
std::optional<WorkspaceEvent> next_event(Receiver<WorkspaceEvent>& events,
                                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  std::optional<WorkspaceEvent> event;
  // The result of receive_for is not looked at: an event left empty tells the caller that nothing
  // came within the limit.
  events.receive_for(limit, event);
  return event;
}

// The events thread over a fake owner, as open_workspace_link starts it.
struct EventsRun {
  std::shared_ptr<ScriptedOwner> owner = std::make_shared<ScriptedOwner>();
  StopFlag stop = std::make_shared<std::atomic<bool>>(false);
  std::optional<Receiver<WorkspaceEvent>> events;
  std::thread thread;

  // std::thread copies its arguments, so the thread shares the owner and the stop flag with this
  // object and has its own sender, while the receiver stays here for the test to read.
  explicit EventsRun(Changes known) {
    auto [sender, receiver] = make_channel<WorkspaceEvent>();
    events.emplace(std::move(receiver));
    thread = std::thread(run_workspace_events, owner, stop, RepaintHandle::detached(), sender, known);
  }
  ~EventsRun() {
    // Set before the answer below is queued, so that a thread woken by that answer finds the flag
    // already set. The join is required: destroying a joinable std::thread terminates the program.
    stop->store(true);
    owner->push_wait(Versioned<std::uint64_t>{});  // let a blocked Wait return
    thread.join();
  }
};

TEST(WorkspaceEvents, OneIncarnationByteIsAChange) {
  const Changes known{marker_of(1, 5), 3};
  EventsRun run(known);
  Marker other = known.plan;
  other.incarnation[15] = 2;
  // The sync value stays 3 and the rest of the marker is copied from the known one, so only the
  // comparison of the incarnation can produce the event.
  run.owner->push_wait(Versioned<std::uint64_t>{other, 3});
  const auto event = next_event(*run.events);
  ASSERT_TRUE(event && std::holds_alternative<Changed>(*event));
  EXPECT_EQ(std::get<Changed>(*event).changes, (Changes{other, 3}));
}

TEST(WorkspaceEvents, AnUnchangedAnswerIsQuietButAfterAFailureItIsAChange) {
  const Changes known{marker_of(1, 5), 3};
  EventsRun run(known);
  // The owner's time limit passed with nothing new: no event, just the next Wait.
  run.owner->push_wait(Versioned<std::uint64_t>{known.plan, known.sync});
  // All the answers are the same as the known state except this failure, which makes the identical
  // answer after it worth an event.
  run.owner->push_wait(err(LocalError::unavailable("owner gone")));
  run.owner->push_wait(Versioned<std::uint64_t>{known.plan, known.sync});

  // The failure being the first event read shows that the unchanged answer before it produced
  // none.
  const auto failed = next_event(*run.events);
  ASSERT_TRUE(failed && std::holds_alternative<WaitFailed>(*failed));
  EXPECT_EQ(std::get<WaitFailed>(*failed).text, "owner gone");
  const auto again = next_event(*run.events);
  ASSERT_TRUE(again && std::holds_alternative<Changed>(*again)) << "the first answer after a failure";
  EXPECT_EQ(std::get<Changed>(*again).changes, known);
  // Three Waits took the three queued answers; the fourth is the one left open.
  EXPECT_TRUE(planner::testing::eventually([&] { return run.owner->wait_calls.load() == 4; }))
      << "the thread keeps waiting";
  // The limit is short because an absent event costs the whole wait.
  EXPECT_FALSE(next_event(*run.events, std::chrono::milliseconds(50)).has_value());
}

TEST(WorkspaceEvents, ADroppedLinkHearsNothingMoreAndItsThreadEnds) {
  auto owner = std::make_shared<ScriptedOwner>();
  owner->set_state(marker_of(1, 1), 0);
  const OwnerOpener opener = [owner](const StopFlag&) -> Result<SharedOwner, LocalError> { return SharedOwner(owner); };
  AwaitedThreads threads;
  auto link = open_workspace_link(RepaintHandle::detached(), opener, threads.starter());
  ASSERT_TRUE(link.ok());
  // Ensures that a Wait is open before the link is dropped; otherwise the drop could come before
  // the thread's first call.
  ASSERT_TRUE(planner::testing::eventually([&] { return owner->wait_calls.load() == 1; }));

  // The link goes while its Wait is open; the Wait then reports a change.
  { WorkerLink dropped = std::move(link).value(); }
  // Differs from the state set above in both marker and sync, so it would count as news to a link
  // still held.
  owner->push_wait(Versioned<std::uint64_t>{marker_of(2, 2), 1});
  // The two references left are the local variable and the copy captured by the opener.
  EXPECT_TRUE(planner::testing::eventually([&] { return owner.use_count() == 2; }, std::chrono::seconds(10)))
      << "the events thread let go of its owner: it ended";
  EXPECT_EQ(owner->wait_calls.load(), 1) << "and it sent no further Wait";
}

TEST(WorkspaceLink, ARealOwnerReportsAChangeMadeByTheCommandLine) {
  // Awaited last: the owner, ended before, ends the events thread's Wait.
  AwaitedThreads threads;
  testing::OwnerProfile profile;
  auto link = open_workspace_link(RepaintHandle::detached(), profile.opener(), threads.starter());
  ASSERT_TRUE(link.ok()) << link.error().display();
  EXPECT_EQ(profile.owners().size(), 1u) << "an owner was started for the profile";
  ASSERT_TRUE(link->confirmed.aside) << "the link brings the confirmed plan";
  EXPECT_TRUE(link->confirmed.aside->tasks.empty());

  const auto added = profile.quenmark({"task", "add", "From the command line"});
  ASSERT_EQ(added.status, 0) << added.err;
  const auto event = next_event(link->events, std::chrono::seconds(10));
  ASSERT_TRUE(event && std::holds_alternative<Changed>(*event));
  // The event carries the new marker, while the link still holds the one it connected with, so the
  // two must differ.
  EXPECT_NE(std::get<Changed>(*event).changes.plan, link->confirmed.marker);
}

TEST(WorkspaceLink, ADroppedLinkStartsNoOwnerForItsThreadsOrJobs) {
  AwaitedThreads threads;
  testing::OwnerProfile profile;
  auto link = open_workspace_link(RepaintHandle::detached(), profile.opener(), threads.starter());
  ASSERT_TRUE(link.ok()) << link.error().display();
  // This copy keeps the client alive past the link, so the call below tests what the client does
  // once its link is gone.
  const SharedOwner channel = link->client;  // as a job still running holds it

  { WorkerLink dropped = std::move(link).value(); }
  // The link is dropped first, so the Wait that fails here belongs to a thread with no link left
  // to serve.
  profile.kill_owners();
  ASSERT_TRUE(planner::testing::eventually([&] { return threads.running() == 0; }, std::chrono::seconds(10)))
      << "the events thread ends once its Wait fails";
  auto read = channel->desktop();
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error(), LocalError::unavailable(kClientClosingText));
  // Neither the failed Wait nor the refused read started a replacement owner.
  EXPECT_TRUE(profile.owners().empty());
}

TEST(WorkspaceLink, AnEventsThreadThatCannotStartIsUnavailable) {
  auto owner = std::make_shared<ScriptedOwner>();
  const OwnerOpener opener = [owner](const StopFlag&) -> Result<SharedOwner, LocalError> { return SharedOwner(owner); };
  // The opener succeeds, so the refused thread start is the one thing that can fail, and its text
  // must reach the link's error.
  const ThreadStarter refusing = [](std::string_view, std::function<void()>) -> Status<IoError> {
    return err(IoError::from_os(EAGAIN));
  };
  auto link = open_workspace_link(RepaintHandle::detached(), opener, refusing);
  ASSERT_FALSE(link.ok());
  EXPECT_EQ(link.error().kind(), LocalError::Kind::Unavailable);
  EXPECT_EQ(link.error().text(), IoError::from_os(EAGAIN).text());
}

}  // namespace
}  // namespace planner::workspace

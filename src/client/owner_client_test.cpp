// The client from several threads at once and a change watcher on a stoppable thread, both
// against a real owner process.

#include "client/owner_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/local_time.h"
#include "platform/thread_start.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using namespace planner::testing;

Command create(std::string title) { return Command{Command::Create{std::move(title), {}, {}, {}, {}}}; }

class OwnerClientTest : public ::testing::Test {
 protected:
  // On return an owner is running, because open_at sends Info. The check is not a gtest ASSERT,
  // since those need a function returning void.
  OwnerClient open() {
    auto client = OwnerClient::open_at(profile, owner_host_binary());
    PLANNER_CHECK(client.ok(), "the owner starts");
    return std::move(client).value();
  }

  // The order of these members matters: profile is built from temp and reaper from profile.
  // Destruction runs backwards, so the reaper goes before the directory it refers to.
  TemporaryDirectory temp;
  std::string profile = temp.path().string() + "/profile";
  OwnerReaper reaper{profile};
};

TEST_F(OwnerClientTest, ThreadsWithoutARunningOwnerStartOneAndAllAreAnswered) {
  const OwnerClient client = open();
  // open() has started an owner; killing it makes the threads begin without one. The client stays
  // usable because each request opens its own connection.
  reaper.kill_all();
  constexpr int kThreads = 8;
  // Both vectors have their full size before the threads start, and each thread writes only its
  // own slot, so no lock is needed. They are read after the joins.
  std::vector<OwnerReply<std::uint32_t>> infos(kThreads, err(LocalError::unavailable("not asked")));
  std::vector<OwnerReply<CommandResult>> created(kThreads, err(LocalError::unavailable("not asked")));
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // Half of them share the client, the others use copies of it.
    threads.emplace_back([&, i, copy = client] {
      const OwnerClient& used = i % 2 == 0 ? client : copy;
      const auto slot = static_cast<std::size_t>(i);
      infos[slot] = used.info();
      created[slot] = used.execute(create("Aufgabe " + std::to_string(i)), local_today());
    });
  }
  for (std::thread& thread : threads) thread.join();

  ASSERT_TRUE(infos[0].ok()) << infos[0].error().display();
  for (int i = 0; i < kThreads; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    ASSERT_TRUE(infos[slot].ok()) << infos[slot].error().display();
    // The value is the owner's process ID, so equal values mean that one process answered all the
    // threads.
    EXPECT_EQ(infos[slot]->value, infos[0]->value);
    EXPECT_TRUE(created[slot].ok()) << created[slot].error().display();
  }
  // Owners started by the losing threads find one serving and leave; only that one stays.
  EXPECT_TRUE(eventually([&] { return owners_of(profile).size() == 1u; }));
  auto plan = client.desktop();
  ASSERT_TRUE(plan.ok());
  // Eight tasks in one plan: no command was lost or carried out twice.
  EXPECT_EQ(plan->value.tasks.size(), static_cast<std::size_t>(kThreads));
}

TEST_F(OwnerClientTest, AWatcherThreadReportsAnotherClientsChangeAndStops) {
  const OwnerClient client = open();
  auto plan = client.desktop();
  // Plan marker and generation are read before the watcher starts, so a change made before its
  // first Wait still differs from what it knows and ends that Wait.
  auto status = client.sync_status();
  ASSERT_TRUE(plan.ok() && status.ok());

  std::mutex mutex;
  std::vector<Changes> reported;
  auto watcher =
      StoppableThread::start("watcher", [&, watching = client, known = Changes{plan->marker, status->value.generation}](
                                            const std::atomic<bool>& stop) mutable {
        while (!stop.load()) {
          auto waited = watching.wait(known);
          // Checked again because the change that ended the Wait may have come after the stop
          // request; without this it would be reported too.
          if (stop.load()) return;
          if (!waited.ok()) continue;
          const Changes now{waited->marker, waited->value};
          // A Wait also returns after at most 45 seconds with nothing changed, which is not a
          // change to report.
          if (now == known) continue;
          known = now;
          std::lock_guard<std::mutex> hold(mutex);
          reported.push_back(now);
        }
      });
  ASSERT_TRUE(watcher.ok());

  auto created = client.execute(create("Tee"), local_today());
  ASSERT_TRUE(created.ok());
  ASSERT_TRUE(eventually([&] {
    std::lock_guard<std::mutex> hold(mutex);
    return !reported.empty();
  }));
  {
    std::lock_guard<std::mutex> hold(mutex);
    EXPECT_EQ(reported.back().plan, created->marker);
  }

  // Stopped while its Wait is open: the next change ends that Wait and the thread with it.
  watcher->request_stop();
  // Without this change, join() could block until the open Wait runs out.
  ASSERT_TRUE(client.execute(create("Kaffee"), local_today()).ok());
  watcher->join();
  std::lock_guard<std::mutex> hold(mutex);
  // Only "Tee" was reported; "Kaffee" came after the stop request.
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(OwnerClientTest, AClosingClientStillReachesItsOwnerButStartsNoNewOne) {
  const StopFlag closing = std::make_shared<std::atomic<bool>>(false);
  auto opened = OwnerClient::open_at(profile, owner_host_binary(), closing);
  ASSERT_TRUE(opened.ok()) << opened.error().display();
  const OwnerClient& original = *opened;
  // The copy shares the flag through its pointer, so setting it once closes both clients.
  const OwnerClient copy = original;

  closing->store(true);
  // The flag is consulted only after connecting has failed, so a running owner is still reached.
  EXPECT_TRUE(original.info().ok()) << "the owner that runs still answers";
  reaper.kill_all();
  for (const OwnerClient* client : {&original, &copy}) {
    auto info = client->info();
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error(), LocalError::unavailable(kClientClosingText));
  }
  // Neither refused request left an owner process behind.
  EXPECT_TRUE(owners_of(profile).empty());
}

}  // namespace
}  // namespace planner

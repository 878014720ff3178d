/*
 * Checks the thread helpers with real threads: names, stopping, joining, parallel parts and stack
 * sizes. Worker is the state shared between a test and its thread; body_of makes a loop that
 * counts rounds under the mutex until the stop flag is set, then marks itself ended. The tests
 * wait on conditions with a 30-second limit, so a thread that never gets going fails the test
 * instead of hanging it there.
 */
#include "platform/thread_start.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace planner {
namespace {

// Runs until asked to stop, counting its rounds and keeping the name it runs under.
struct Worker {
  std::mutex mutex;
  std::condition_variable changed;
  int rounds = 0;
  bool ended = false;
  std::string name;

  // Takes the mutex itself, so a test must not call it while holding that mutex.
  bool has_ended() {
    std::lock_guard<std::mutex> hold(mutex);
    return ended;
  }
  bool wait_for_rounds(int count) {
    std::unique_lock<std::mutex> hold(mutex);
    // Returns false if the count is not reached within 30 seconds; the predicate also covers
    // rounds that passed before the wait began.
    return changed.wait_for(hold, std::chrono::seconds(30), [&] { return rounds >= count; });
  }
};

// The thread shares the worker, which may outlive the test's scope when it is detached.
StoppableThread::Body body_of(const std::shared_ptr<Worker>& worker) {
  return [worker](const std::atomic<bool>& stop) {
    // Room for 15 bytes and the NUL, the least pthread_getname_np accepts on Linux.
    char buffer[16] = {};
    ::pthread_getname_np(::pthread_self(), buffer, sizeof buffer);
    while (!stop.load()) {
      {
        std::lock_guard<std::mutex> hold(worker->mutex);
        worker->name = buffer;
        ++worker->rounds;
        worker->changed.notify_all();
      }
      // Sleeps outside the lock so that the test can get at the worker between rounds.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> hold(worker->mutex);
    // Set as the last act of the body, so once a join has returned this must be true.
    worker->ended = true;
  };
}

TEST(StoppableThreadTest, RunsUnderItsNameUntilAskedToStopThenJoins) {
  auto worker = std::make_shared<Worker>();
  // The name is 26 bytes long, so the thread should carry only its first 15, "workspace-event".
  auto thread = StoppableThread::start("workspace-events-long-name", body_of(worker));
  ASSERT_TRUE(thread.ok()) << thread.error().text();
  ASSERT_TRUE(worker->wait_for_rounds(3));
  EXPECT_TRUE(thread->joinable());
  thread->request_stop();
  thread->join();
  EXPECT_FALSE(thread->joinable());
  EXPECT_TRUE(worker->has_ended());
  // Taken only after has_ended has returned, since that call locks the same mutex.
  std::lock_guard<std::mutex> hold(worker->mutex);
  EXPECT_EQ(worker->name, "workspace-event");
}

TEST(StoppableThreadTest, DroppingOrReplacingTheHandleStopsAndJoins) {
  auto first = std::make_shared<Worker>(), second = std::make_shared<Worker>();
  {
    auto thread = StoppableThread::start("first", body_of(first));
    ASSERT_TRUE(thread.ok());
    ASSERT_TRUE(first->wait_for_rounds(1));
    auto replacement = StoppableThread::start("second", body_of(second));
    ASSERT_TRUE(replacement.ok());
    *thread = std::move(*replacement);
    // Checked without waiting: the assignment itself must already have stopped and joined the
    // first thread.
    EXPECT_TRUE(first->has_ended());
    ASSERT_TRUE(second->wait_for_rounds(1));
    EXPECT_FALSE(second->has_ended());
  }
  // Leaving the scope destroyed `thread`, which held the second worker by then; `replacement` had
  // been moved from and had nothing to stop.
  EXPECT_TRUE(second->has_ended());
}

TEST(StoppableThreadTest, ADetachedThreadStillSeesItsStopFlag) {
  auto worker = std::make_shared<Worker>();
  StopFlag stop;
  {
    auto thread = StoppableThread::start("detached", body_of(worker));
    ASSERT_TRUE(thread.ok());
    // Copies the shared flag, because the handle it came from is gone before the flag is set.
    stop = thread->stop_flag();
    thread->detach();
  }
  // A further round after the scope has ended, or one counted earlier, shows the body ran; the
  // loop below then polls for its end, as a detached thread cannot be joined.
  ASSERT_TRUE(worker->wait_for_rounds(1));
  stop->store(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    if (worker->has_ended()) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(RunInParallelTest, EveryPartRunsOnceTheFirstHereTheOthersAtOnceOnThreadsOfTheirName) {
  std::mutex mutex;
  std::condition_variable all_started;
  std::vector<int> runs(5, 0);
  std::vector<std::string> names(5);
  std::vector<std::thread::id> threads(5);
  // Guarded by `mutex`, like the vectors. The wait below releases the mutex, which lets the other
  // parts enter and raise the count to 5.
  int started = 0;
  run_in_parallel("parts", 5, [&](std::size_t part) {
    char name[16] = {};
    ::pthread_getname_np(::pthread_self(), name, sizeof name);
    std::unique_lock lock(mutex);
    ++runs[part];
    names[part] = name;
    threads[part] = std::this_thread::get_id();
    // Each part waits for all of them: they can only all end if they run at once.
    ++started;
    all_started.notify_all();
    EXPECT_TRUE(all_started.wait_for(lock, std::chrono::seconds(30), [&] { return started == 5; }));
  });
  EXPECT_EQ(runs, std::vector<int>(5, 1));
  EXPECT_EQ(threads[0], std::this_thread::get_id());
  // Starts at 1 because part 0 runs on the test's own thread, which is not renamed.
  for (std::size_t part = 1; part < 5; ++part) {
    EXPECT_EQ(names[part], "parts");
    EXPECT_NE(threads[part], std::this_thread::get_id());
  }
  EXPECT_GE(usable_processors(), 1u);
}

// A detached thread of a stack size of its own runs on that stack, in whole pages (not the
// shell's 8 MiB and more), under its name.
TEST(NamedThreadTest, ADetachedThreadRunsOnTheStackItWasGiven) {
  struct Seen {
    std::size_t stack = 0;
    std::string name;
  };
  // With 4 KiB pages the first size is already whole at 64 pages, while the second, 307201 bytes,
  // must round up to 311296.
  for (const std::size_t asked : {std::size_t{256 * 1024}, std::size_t{300 * 1024 + 1}}) {
    // Shared, since std::function needs a copyable body and a promise can only be moved; it also
    // lives on if the test gives up before the thread has answered.
    auto seen = std::make_shared<std::promise<Seen>>();
    auto started = start_named_thread("a-long-thread-name", asked, [seen] {
      Seen here;
      pthread_attr_t attributes;
      if (::pthread_getattr_np(::pthread_self(), &attributes) == 0) {
        (void)::pthread_attr_getstacksize(&attributes, &here.stack);
        ::pthread_attr_destroy(&attributes);
      }
      char buffer[16] = {};
      ::pthread_getname_np(::pthread_self(), buffer, sizeof buffer);
      here.name = buffer;
      seen->set_value(here);
    });
    ASSERT_TRUE(started.ok()) << started.error().text();
    // Works even if the thread has already answered, because the promise keeps the value.
    std::future<Seen> result = seen->get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const Seen here = result.get();
    EXPECT_EQ(here.name, "a-long-thread-n");
    EXPECT_GE(here.stack, asked);
    // Rounding up adds less than one page, so the bound holds for pages of up to 64 KiB and still
    // rules out a default stack of several megabytes.
    EXPECT_LT(here.stack, asked + 64 * 1024) << asked;
  }
}

}  // namespace
}  // namespace planner

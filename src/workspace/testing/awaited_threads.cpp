/*
 * Wraps each thread's body so that it counts itself out and signals when done, and waits for that
 * count to reach zero before joining the handles. Count, handles and condition variable live in a
 * shared block that the starters and running bodies also hold, so it lasts as long as they need
 * it. close_app drops the app first, then ends the owners, then waits.
 */
#include "workspace/testing/awaited_threads.h"

#include <chrono>
#include <utility>

namespace planner::workspace {

AwaitedThreads::AwaitedThreads() : shared_(std::make_shared<Shared>()) {}

AwaitedThreads::~AwaitedThreads() { await_all(); }

ThreadStarter AwaitedThreads::starter() const {
  return [shared = shared_](std::string_view name, std::function<void()> body) -> Status<IoError> {
    {
      // Counted before the start, so that await_all cannot read zero while this thread is
      // starting; a failed start takes the count back below.
      std::lock_guard lock(shared->mutex);
      ++shared->running;
    }
    auto started = StoppableThread::start(name, [shared, body = std::move(body)](const std::atomic<bool>&) mutable {
      body();
      body = nullptr;  // what the body holds is let go of before the thread counts as ended
      {
        std::lock_guard lock(shared->mutex);
        --shared->running;
      }
      shared->ended.notify_all();
    });
    std::lock_guard lock(shared->mutex);
    if (!started.ok()) {
      --shared->running;
      return err(std::move(started).error());
    }
    shared->threads.push_back(std::move(started).value());
    return Unit{};
  };
}

void AwaitedThreads::await_all(const std::function<void()>& meanwhile) {
  std::unique_lock lock(shared_->mutex);
  while (!shared_->ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return shared_->running == 0; })) {
    // Released so that ending threads can lower the count and `meanwhile` may itself use the
    // starter or running().
    lock.unlock();
    if (meanwhile) meanwhile();
    lock.lock();
  }
  // Every body has returned: the joins only collect the threads.
  std::vector<StoppableThread> ended = std::move(shared_->threads);
  shared_->threads.clear();
  lock.unlock();
  for (StoppableThread& thread : ended) thread.join();
}

int AwaitedThreads::running() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->running;
}

void close_app(WorkspaceApp& app, AwaitedThreads& threads, const std::function<void()>& end_owners) {
  app = WorkspaceApp{};
  end_owners();
  threads.await_all(end_owners);
}

}  // namespace planner::workspace

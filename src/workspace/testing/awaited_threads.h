#pragma once
// Tests: a thread starter whose threads the test waits for before it ends, in place of the
// program's detached ones, so that no job or events thread of a test runs on into the next.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/thread_start.h"
#include "workspace/app/pending_job.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

class AwaitedThreads {
 public:
  AwaitedThreads();
  // Awaits every thread (see await_all).
  ~AwaitedThreads();
  AwaitedThreads(const AwaitedThreads&) = delete;
  AwaitedThreads& operator=(const AwaitedThreads&) = delete;

  // Starts named threads, as the program's starter does, that await_all waits for; it may be
  // called from those threads too.
  ThreadStarter starter() const;
  // Waits until every thread started through starter() has ended, calling `meanwhile` every
  // 100 ms while one still runs (a test ends there what a thread may still wait on, such as
  // an owner started in the meantime).
  void await_all(const std::function<void()>& meanwhile = {});
  // The threads started and not yet ended.
  int running() const;

 private:
  struct Shared {
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::vector<StoppableThread> threads;
    int running = 0;
  };
  std::shared_ptr<Shared> shared_;
};

// The end of a test whose app starts its threads through `threads`: the app's state is
// dropped (its link, whose threads and jobs then start no owner, and any link an open job
// hands over), `end_owners` ends the owners (and with them the Waits under way), and the
// threads are awaited, `end_owners` ending meanwhile an owner one of them started just
// before the drop.
void close_app(WorkspaceApp& app, AwaitedThreads& threads, const std::function<void()>& end_owners);

}  // namespace planner::workspace

#pragma once
// Execute requests waiting for the owner's lock. The first of their threads to take the lock
// carries out every one waiting by then, so that commands which arrive while a save is under
// way are stored together by the next one.

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "platform/io_error.h"
#include "protocol/request.h"

namespace planner {

struct QueuedCommand {
  Request* request = nullptr;
  // The encoded reply, set under the owner lock by the thread that carried the command out.
  std::optional<Result<std::string, IoError>> reply;
};

class CommandQueue {
 public:
  // `command` must stay alive until its reply is set.
  void add(QueuedCommand& command) {
    std::lock_guard lock(mutex_);
    waiting_.push_back(&command);
  }
  // Every command waiting, in the order they came.
  std::vector<QueuedCommand*> take_all() {
    std::lock_guard lock(mutex_);
    return std::exchange(waiting_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<QueuedCommand*> waiting_;
};

}  // namespace planner

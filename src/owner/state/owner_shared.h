#pragma once
// The owner state behind its one lock, with the condition that wakes waiting requests and
// threads after a change. A failure that escapes while the lock is held ends the process:
// a dead owner is restarted by its next client, while a live one whose state may be half
// changed would have to refuse every client.

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "owner/state/command_queue.h"
#include "owner/state/owner_state.h"
#include "owner/state/reply_buffer.h"

namespace planner {

class OwnerShared {
 public:
  explicit OwnerShared(std::unique_ptr<OwnerState> state) : state_(std::move(state)) {}

  // Runs fn(OwnerState&) with the lock held and returns its result.
  template <typename F>
  decltype(auto) with_state(F&& fn) {
    std::lock_guard lock(mutex_);
    return guarded(std::forward<F>(fn), *state_);
  }

  // Runs fn(OwnerState&, std::unique_lock&) with the lock held; fn may wait on
  // state_changed with the lock.
  template <typename F>
  decltype(auto) with_state_lock(F&& fn) {
    std::unique_lock lock(mutex_);
    return guarded(std::forward<F>(fn), *state_, lock);
  }

  std::condition_variable state_changed;
  // Execute requests on their way to the lock (taken while it is held).
  CommandQueue commands;
  // Plan replies are written into this buffer's memory (it has a lock of its own).
  ReplyBuffer reply_buffer;

 private:
  template <typename F, typename... Args>
  static decltype(auto) guarded(F&& fn, Args&&... args) {
    try {
      return std::forward<F>(fn)(std::forward<Args>(args)...);
    } catch (const std::exception& failure) {
      abort_poisoned(failure.what());
    } catch (...) {
      abort_poisoned("unknown failure");
    }
  }

  [[noreturn]] static void abort_poisoned(const char* reason) {
    std::fprintf(stderr, "owner state poisoned: %s\n", reason);
    std::abort();
  }

  std::mutex mutex_;
  std::unique_ptr<OwnerState> state_;
};

}  // namespace planner

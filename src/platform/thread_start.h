#pragma once
// Starting named threads: detached ones for the owner, and stoppable ones that their
// starter can ask to end and wait for.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "base/result.h"
#include "platform/io_error.h"

namespace planner {

// Starts `body` on a new detached thread that carries `name` (cut to the system's 15
// bytes). Errors: the system's refusal to start a thread.
Status<IoError> start_named_thread(std::string_view name, std::function<void()> body);
// The same on a stack of `stack_bytes` (rounded up to whole pages) instead of the system's
// default, which follows the shell's stack limit (8 MiB and more): a process that runs many
// short-lived threads at once reserves that much address space for each of them.
Status<IoError> start_named_thread(std::string_view name, std::size_t stack_bytes, std::function<void()> body);

// How many processors this process may run on (its affinity, which a `taskset` narrows), at
// least 1.
std::size_t usable_processors();

// Runs body(0) … body(count - 1) and returns once all have ended: body(0) on the calling
// thread, each other on a thread of its own named `name`. A part whose thread does not
// start runs on the calling thread, after the ones before it.
void run_in_parallel(std::string_view name, std::size_t count, const std::function<void(std::size_t)>& body);

// A flag that a thread's starter sets once to ask the thread to end; shared, so that the
// thread may keep it after the handle is gone.
using StopFlag = std::shared_ptr<std::atomic<bool>>;

// A named thread whose body checks a stop flag. Destroying the handle (or assigning another
// thread to it) asks the thread to stop and waits for its end, unless it was detached.
class StoppableThread {
 public:
  using Body = std::function<void(const std::atomic<bool>& stop)>;

  // Starts `body` on a new thread named `name` (cut to 15 bytes). Errors: the system's
  // refusal to start a thread.
  static Result<StoppableThread, IoError> start(std::string_view name, Body body);

  StoppableThread() = default;
  StoppableThread(StoppableThread&&) noexcept = default;
  StoppableThread& operator=(StoppableThread&& other) noexcept;
  ~StoppableThread();

  // Sets the stop flag; the body ends when it next looks at it.
  void request_stop() const;
  // The flag itself, to hand to others that may stop the thread.
  const StopFlag& stop_flag() const { return stop_; }
  // Waits for the body to end (nothing to wait for after join or detach).
  void join();
  // Lets the thread run on by itself; its stop flag still works.
  void detach();
  bool joinable() const { return thread_.joinable(); }

 private:
  StoppableThread(StopFlag stop, std::thread thread) : stop_(std::move(stop)), thread_(std::move(thread)) {}
  void stop_and_join();

  StopFlag stop_;
  std::thread thread_;
};

}  // namespace planner

#pragma once
// Repaint requests: any thread may ask the window for a new frame, now or after a delay.
// The window's event loop sleeps until the earliest requested moment.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace planner::workspace {

using Clock = std::chrono::steady_clock;

// The shared state behind every RepaintHandle of one window.
class RepaintState {
 public:
  // `wake` interrupts the event loop's wait; it must be safe to call from any thread.
  explicit RepaintState(std::function<void()> wake) : wake_(std::move(wake)) {}

  void request_at(Clock::time_point when);
  // The earliest requested moment, if any.
  std::optional<Clock::time_point> next_due() const;
  // Whether a repaint is due at `now`; clears every request that is.
  bool take_due(Clock::time_point now);

 private:
  mutable std::mutex mutex_;
  std::optional<Clock::time_point> due_;
  std::function<void()> wake_;
};

// A copyable handle that asks the window for a frame; safe from any thread. Handles stay
// valid after the window has closed (their requests then go nowhere).
class RepaintHandle {
 public:
  explicit RepaintHandle(std::shared_ptr<RepaintState> state) : state_(std::move(state)) {}
  // A handle whose requests only count (headless frames, tests).
  static RepaintHandle detached();

  void request_repaint() const;
  // Keeps the earliest of all requested moments.
  void request_repaint_after(Clock::duration delay) const;

  const std::shared_ptr<RepaintState>& state() const { return state_; }

 private:
  std::shared_ptr<RepaintState> state_;
};

}  // namespace planner::workspace

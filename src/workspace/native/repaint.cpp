/*
 * Keeps a single due moment, the earliest asked for, shared under a mutex between requesting
 * threads and whoever takes the repaint.
 */
#include "workspace/native/repaint.h"

namespace planner::workspace {

void RepaintState::request_at(Clock::time_point when) {
  {
    std::lock_guard lock(mutex_);
    // With a repaint due in 10 ms, a request for 30 ms changes nothing and wakes nobody, while one
    // for 5 ms replaces it and wakes the loop.
    if (due_ && *due_ <= when) return;
    due_ = when;
  }
  // Outside the lock: the loop may be computing its wait from next_due().
  if (wake_) wake_();
}

std::optional<Clock::time_point> RepaintState::next_due() const {
  std::lock_guard lock(mutex_);
  return due_;
}

bool RepaintState::take_due(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (!due_ || *due_ > now) return false;
  due_.reset();
  return true;
}

RepaintHandle RepaintHandle::detached() { return RepaintHandle(std::make_shared<RepaintState>(nullptr)); }

void RepaintHandle::request_repaint() const { state_->request_at(Clock::now()); }

void RepaintHandle::request_repaint_after(Clock::duration delay) const { state_->request_at(Clock::now() + delay); }

}  // namespace planner::workspace

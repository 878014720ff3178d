/*
 * Passes records first in, first out under one mutex, waking receivers after the lock is released.
 */
#include "owner/clock/reminder_queue.h"

namespace planner {

void ReminderQueue::send(Reminder reminder) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    records_.push_back(std::move(reminder));
  }
  arrived_.notify_one();
}

std::optional<Reminder> ReminderQueue::receive() {
  std::unique_lock lock(mutex_);
  arrived_.wait(lock, [&] { return closed_ || !records_.empty(); });
  // The wait can end without a record only after close(), so nothing more will come.
  if (records_.empty()) return std::nullopt;
  Reminder next = std::move(records_.front());
  records_.pop_front();
  return next;
}

void ReminderQueue::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  arrived_.notify_all();
}

}  // namespace planner

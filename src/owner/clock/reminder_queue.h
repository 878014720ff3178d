#pragma once
// The unbounded queue between the clock thread and the reminders thread. Sending never
// blocks; receiving blocks until a record arrives or the sending side has closed.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "model/reminder.h"

namespace planner {

class ReminderQueue {
 public:
  // Queues the record; after close() it is dropped.
  void send(Reminder reminder);
  // The next record, or nothing once the queue is closed and empty.
  std::optional<Reminder> receive();
  // Ends the queue: no more records are taken; receivers drain what is queued.
  void close();

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Reminder> records_;
  bool closed_ = false;
};

}  // namespace planner

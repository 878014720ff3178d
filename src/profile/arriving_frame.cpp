/*
 * Fills a buffer of fixed length from a descriptor while other threads wait for a prefix of it;
 * the mutex guards the progress count and the end mark, not the bytes themselves.
 */
#include "profile/arriving_frame.h"

#include <algorithm>

#include "platform/file_system.h"

namespace planner {

ArrivingFrame::ArrivingFrame(std::size_t length)
    : length_(length), bytes_(std::make_unique_for_overwrite<char[]>(length)) {}

void ArrivingFrame::receive(int fd) {
  // Waiters are woken a step at a time, not for every read.
  constexpr std::size_t kStep = 256 * 1024;
  std::size_t got = 0;
  std::optional<IoError> failure;
  while (got < length_) {
    const std::size_t room = std::min(length_ - got, kStep);
    Result<std::size_t, IoError> read = posix::read_some(fd, bytes_.get() + got, room);
    if (!read.ok()) {
      failure = std::move(read).error();
      break;
    }
    // The stream ended early: no failure is recorded, and arrived_ stays below length_.
    if (read.value() == 0) break;
    got += read.value();
    std::lock_guard lock(mutex_);
    // Raised only after the bytes are in the buffer, so a waiter that sees the count may read that
    // far without the lock.
    arrived_ = got;
    changed_.notify_all();
  }
  std::lock_guard lock(mutex_);
  arrived_ = got;
  failure_ = std::move(failure);
  ended_ = true;
  changed_.notify_all();
}

std::size_t ArrivingFrame::wait_for(std::size_t count) {
  std::unique_lock lock(mutex_);
  // The result can be less than `count` once receiving has ended, so callers must compare.
  changed_.wait(lock, [&] { return arrived_ >= count || ended_; });
  return arrived_;
}

}  // namespace planner

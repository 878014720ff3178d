#pragma once
// The bytes of one frame as they come in from a stream, held in memory whole: one thread
// receives them, others wait for the part they need and read it once it has come.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "platform/io_error.h"

namespace planner {

class ArrivingFrame {
 public:
  explicit ArrivingFrame(std::size_t length);
  ArrivingFrame(const ArrivingFrame&) = delete;
  ArrivingFrame& operator=(const ArrivingFrame&) = delete;

  // The frame's whole length; only the bytes that have arrived may be read.
  std::string_view text() const { return {bytes_.get(), length_}; }
  std::size_t length() const { return length_; }

  // Receives the whole frame from `fd`, or what comes before the stream ends or fails
  // (kept as failure()); every waiter is then let go.
  void receive(int fd);

  // Waits until `count` bytes have arrived or no more will; how many have.
  std::size_t wait_for(std::size_t count);
  // The bytes that arrived, once receive has returned.
  std::string_view arrived() const { return text().substr(0, arrived_); }
  const std::optional<IoError>& failure() const { return failure_; }

 private:
  std::size_t length_;
  std::unique_ptr<char[]> bytes_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t arrived_ = 0;
  bool ended_ = false;
  std::optional<IoError> failure_;
};

}  // namespace planner

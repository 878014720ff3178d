#pragma once
// The text buffer of the largest plan reply sent so far, kept for the next one. A plan's
// reply runs to tens of megabytes; writing it into memory written before costs a fraction
// of writing it into fresh memory, which the system hands out a page at a time.

#include <mutex>
#include <string>
#include <utility>

namespace planner {

class ReplyBuffer {
 public:
  // The kept buffer (empty when none is kept, or another request holds it).
  std::string take() {
    std::lock_guard lock(mutex_);
    return std::exchange(kept_, std::string());
  }

  // Keeps `used` when it has more room than the buffer kept now.
  void give_back(std::string used) {
    std::lock_guard lock(mutex_);
    if (used.capacity() > kept_.capacity()) kept_ = std::move(used);
  }

 private:
  std::mutex mutex_;
  std::string kept_;
};

}  // namespace planner

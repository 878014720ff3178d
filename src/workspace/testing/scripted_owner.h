#pragma once
// For tests of the link and the jobs: the library's fake owner, whose Waits the test
// scripts. Each Wait takes the next reply the test pushed, blocking until there is one.
// Desktop, SyncStatus and Wait are counted as they come, so a test may read the counts
// while other threads still make requests.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "client/testing/fake_owner.h"

namespace planner::workspace::testing {

class ScriptedOwner final : public planner::testing::FakeOwner {
 public:
  OwnerReply<Plan> desktop() const override {
    desktop_calls.fetch_add(1);
    return FakeOwner::desktop();
  }
  OwnerReply<SyncStatus> sync_status() const override {
    status_calls.fetch_add(1);
    return FakeOwner::sync_status();
  }
  OwnerReply<std::uint64_t> wait(const Changes&) const override {
    wait_calls.fetch_add(1);
    std::unique_lock lock(waits_mutex_);
    pushed_.wait(lock, [&] { return !waits_.empty(); });
    auto reply = std::move(waits_.front());
    waits_.pop_front();
    return reply;
  }

  // The next Wait's reply.
  void push_wait(OwnerReply<std::uint64_t> reply) {
    {
      std::lock_guard lock(waits_mutex_);
      waits_.push_back(std::move(reply));
    }
    pushed_.notify_all();
  }
  // The marker of every reply, the synchronisation generation and the plan; set before any
  // thread makes requests.
  void set_state(Marker current, std::uint64_t sync_generation, Plan current_plan = {}) {
    marker = current;
    generation = sync_generation;
    status.generation = sync_generation;
    plan = std::move(current_plan);
  }

  mutable std::atomic<int> desktop_calls{0};
  mutable std::atomic<int> status_calls{0};
  mutable std::atomic<int> wait_calls{0};

 private:
  mutable std::mutex waits_mutex_;
  mutable std::condition_variable pushed_;
  mutable std::deque<OwnerReply<std::uint64_t>> waits_;
};

// A marker whose incarnation bytes are all `fill`.
inline Marker marker_of(std::uint8_t fill, std::uint64_t sequence) {
  Marker marker;
  marker.incarnation.fill(fill);
  marker.sequence = sequence;
  return marker;
}

}  // namespace planner::workspace::testing

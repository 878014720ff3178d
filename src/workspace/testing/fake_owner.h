#pragma once
// A scripted owner for tests of the link and the jobs: Desktop and SyncStatus answer with
// the current marker and generation; each Wait takes the next scripted reply, blocking
// until the test supplies one. Every request is counted.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "workspace/workspace_owner.h"

namespace planner::workspace::testing {

class FakeOwner final : public WorkspaceOwner {
 public:
  OwnerReply<Plan> desktop() const override;
  OwnerReply<SyncStatus> sync_status() const override;
  OwnerReply<Plan> save_snapshot(const Marker& based_on, const Plan& plan) const override;
  OwnerReply<std::uint64_t> wait(const Changes& seen) const override;
  OwnerReply<Unit> sync_now() const override;
  OwnerReply<Unit> resolve(const PairChoice& choice) const override;
  OwnerReply<Plan> copy(const PairChoice& choice) const override;

  // The next Wait's reply.
  void push_wait(OwnerReply<std::uint64_t> reply);
  void set_state(Marker marker, std::uint64_t generation, Plan plan = {});

  mutable std::atomic<int> desktop_calls{0};
  mutable std::atomic<int> status_calls{0};
  mutable std::atomic<int> wait_calls{0};

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable pushed_;
  mutable std::deque<OwnerReply<std::uint64_t>> waits_;
  Marker marker_;
  std::uint64_t generation_ = 0;
  Plan plan_;
};

// A marker whose incarnation bytes are all `fill`.
Marker marker_of(std::uint8_t fill, std::uint64_t sequence);

}  // namespace planner::workspace::testing

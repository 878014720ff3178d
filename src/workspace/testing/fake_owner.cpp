/*
 * Answers an owner's requests from state the test sets. set_state replaces the marker, generation
 * and plan behind the replies, while push_wait feeds a first-in, first-out queue that wait drains,
 * one reply per call.
 */
#include "workspace/testing/fake_owner.h"

namespace planner::workspace::testing {

OwnerReply<Plan> FakeOwner::desktop() const {
  desktop_calls.fetch_add(1);
  std::lock_guard lock(mutex_);
  return Versioned<Plan>{marker_, plan_};
}

OwnerReply<SyncStatus> FakeOwner::sync_status() const {
  status_calls.fetch_add(1);
  std::lock_guard lock(mutex_);
  SyncStatus status;
  status.generation = generation_;
  return Versioned<SyncStatus>{marker_, status};
}

OwnerReply<Plan> FakeOwner::save_snapshot(const Marker& based_on, const Plan& plan) const {
  std::lock_guard lock(mutex_);
  // A stale marker gets a conflict carrying the current one. A matching save echoes its plan
  // without storing it, so desktop() still returns the plan from set_state.
  if (based_on != marker_) return err(LocalError::conflict(marker_));
  return Versioned<Plan>{marker_, plan};
}

OwnerReply<std::uint64_t> FakeOwner::wait(const Changes&) const {
  // Counted before blocking, so a test can see that a wait has begun while it is still unanswered.
  wait_calls.fetch_add(1);
  std::unique_lock lock(mutex_);
  // Sleeping releases the mutex, which push_wait needs. The predicate also covers a reply queued
  // before this call.
  pushed_.wait(lock, [&] { return !waits_.empty(); });
  auto reply = std::move(waits_.front());
  waits_.pop_front();
  return reply;
}

OwnerReply<Unit> FakeOwner::sync_now() const { return Versioned<Unit>{marker_, Unit{}}; }
OwnerReply<Unit> FakeOwner::resolve(const PairChoice&) const { return Versioned<Unit>{marker_, Unit{}}; }
OwnerReply<Plan> FakeOwner::copy(const PairChoice&) const { return Versioned<Plan>{marker_, plan_}; }

void FakeOwner::push_wait(OwnerReply<std::uint64_t> reply) {
  {
    std::lock_guard lock(mutex_);
    waits_.push_back(std::move(reply));
  }
  pushed_.notify_all();
}

void FakeOwner::set_state(Marker marker, std::uint64_t generation, Plan plan) {
  std::lock_guard lock(mutex_);
  marker_ = marker;
  generation_ = generation;
  plan_ = std::move(plan);
}

Marker marker_of(std::uint8_t fill, std::uint64_t sequence) {
  Marker marker;
  marker.incarnation.fill(fill);
  marker.sequence = sequence;
  return marker;
}

}  // namespace planner::workspace::testing

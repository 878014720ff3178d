#pragma once
// For tests: an owner channel that records what it is sent and answers with set replies,
// all with the same marker. Safe to call from several threads at once; read what it
// recorded once the calls are done.

#include <mutex>
#include <optional>
#include <vector>

#include "client/owner_channel.h"

namespace planner::testing {

class FakeOwner : public OwnerChannel {
 public:
  OwnerReply<std::uint32_t> info() const override { return answer(Request::Kind::Info, process_id); }
  OwnerReply<Plan> desktop() const override { return answer(Request::Kind::Desktop, plan); }
  OwnerReply<std::uint64_t> wait(const Changes& seen) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    waits.push_back(seen);
    return answer_held(Request::Kind::Wait, generation);
  }
  OwnerReply<Plan> save_snapshot(const Marker& based_on, const Plan& saved) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    submissions.push_back(based_on);
    return answer_held(Request::Kind::SaveSnapshot, saved);
  }
  OwnerReply<SyncStatus> sync_status() const override { return answer(Request::Kind::SyncStatus, status); }
  OwnerReply<SyncReview> review(const std::optional<PairTarget>& target) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    reviews.push_back(target);
    return answer_held(Request::Kind::Review, sync_review);
  }
  OwnerReply<Unit> sync_now() const override { return answer(Request::Kind::SyncNow, Unit{}); }
  OwnerReply<Unit> resolve(const PairChoice& choice) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    resolutions.push_back(choice);
    return answer_held(Request::Kind::Resolve, Unit{});
  }
  OwnerReply<Plan> copy(const PairChoice& choice) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    copies.push_back(choice);
    return answer_held(Request::Kind::Copy, plan);
  }
  OwnerReply<Plan> snapshot() const override { return answer(Request::Kind::Snapshot, plan); }
  OwnerReply<QueryResult> query(const Query& asked, Date today) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    queries.push_back(asked);
    dates.push_back(today);
    return answer_held(Request::Kind::Query, query_result);
  }
  OwnerReply<CommandResult> execute(const Command& command, Date today) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    commands.push_back(command);
    dates.push_back(today);
    return answer_held(Request::Kind::Execute, command_result);
  }
  OwnerReply<Unit> replace(const Marker& based_on, const Plan&) const override {
    std::lock_guard<std::mutex> hold(mutex_);
    submissions.push_back(based_on);
    return answer_held(Request::Kind::Replace, Unit{});
  }

  std::optional<ProfileIdentity> profile_identity() const override { return profile; }

  // Every operation fails with this error when it is set.
  std::optional<LocalError> error;
  // The profile directory the owner serves, when the test gives one.
  std::optional<ProfileIdentity> profile;
  // The marker of every successful reply, and the values of the replies.
  Marker marker;
  std::uint32_t process_id = 1;
  std::uint64_t generation = 0;
  Plan plan;
  SyncStatus status;
  CommandResult command_result;
  QueryResult query_result{std::vector<TaskInfo>{}};
  SyncReview sync_review;

  // What was asked, in order.
  mutable std::vector<Request::Kind> requests;
  mutable std::vector<Command> commands;
  mutable std::vector<Query> queries;
  mutable std::vector<Date> dates;
  mutable std::vector<Changes> waits;
  mutable std::vector<Marker> submissions;
  mutable std::vector<std::optional<PairTarget>> reviews;
  mutable std::vector<PairChoice> resolutions;
  mutable std::vector<PairChoice> copies;

 private:
  template <typename T>
  OwnerReply<T> answer(Request::Kind kind, const T& value) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return answer_held(kind, value);
  }
  template <typename T>
  OwnerReply<T> answer_held(Request::Kind kind, const T& value) const {
    requests.push_back(kind);
    if (error) return err(*error);
    return Versioned<T>{marker, value};
  }

  // A copy of the fake starts with a lock of its own.
  struct Lock : std::mutex {
    Lock() = default;
    Lock(const Lock&) : std::mutex() {}
    Lock& operator=(const Lock&) { return *this; }
  };
  mutable Lock mutex_;
};

}  // namespace planner::testing

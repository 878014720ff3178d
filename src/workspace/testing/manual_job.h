#pragma once
// Tests: a pending job whose reply the test sends by hand (or never, by dropping the
// sender, as a thread that ended without replying).

#include <optional>
#include <utility>

#include "workspace/app/channel.h"
#include "workspace/app/pending_job.h"

namespace planner::workspace::testing {

template <typename T>
struct ManualJob {
  std::optional<Sender<JobReply<T>>> sender;
  std::optional<PendingJob<T>> job;

  explicit ManualJob(Clock::time_point started_at = Clock::now()) {
    auto [tx, rx] = make_channel<JobReply<T>>();
    sender.emplace(std::move(tx));
    job.emplace(PendingJob<T>{std::move(rx), started_at});
  }
};

}  // namespace planner::workspace::testing

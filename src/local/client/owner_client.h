#pragma once
// The client both programs use to talk to the profile's owner. Every operation opens its
// own connection, sends one request and reads one reply; when no owner answers, the
// client starts one from its own executable and connects again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/date.h"
#include "base/result.h"
#include "commands/command.h"
#include "commands/query.h"
#include "local/posix/unique_fd.h"
#include "local/protocol/local_error.h"
#include "local/protocol/request.h"
#include "local/protocol/versioned.h"
#include "model/plan.h"
#include "sync/records/sync_status.h"

namespace planner {

class ProfileDirectory;

class OwnerClient {
 public:
  // Finds the default data directory (creating it), reads its identity and sends Info,
  // which starts an owner when none runs.
  static Result<OwnerClient, LocalError> open();
  // The same for an explicit profile directory and executable (tests, the desktop program).
  static Result<OwnerClient, LocalError> open_at(std::string profile_path, std::string executable);

  OwnerReply<std::uint32_t> info() const;
  OwnerReply<Plan> desktop() const;
  OwnerReply<std::uint64_t> wait(const Changes& seen) const;
  OwnerReply<Plan> save_snapshot(const Marker& based_on, const Plan& plan) const;
  OwnerReply<SyncStatus> sync_status() const;
  OwnerReply<SyncReview> review(std::optional<std::pair<std::string, std::uint64_t>> pair) const;
  OwnerReply<Unit> sync_now() const;
  OwnerReply<Unit> resolve(const PairChoice& choice) const;
  OwnerReply<Plan> copy(const PairChoice& choice) const;
  OwnerReply<Plan> snapshot() const;
  OwnerReply<QueryResult> query(const Query& query, Date today) const;
  OwnerReply<CommandResult> execute(const Command& command, Date today) const;
  OwnerReply<Unit> replace(const Marker& based_on, const Plan& plan) const;

 private:
  OwnerClient(std::string executable, std::shared_ptr<const ProfileDirectory> profile)
      : executable_(std::move(executable)), profile_(std::move(profile)) {}

  // One exchange on a new connection; a broken one is UnknownOutcome for a mutating request
  // and Unavailable for the others.
  template <typename T>
  OwnerReply<T> send(Request request) const;
  // A checked connection to the owner (identity consumed), starting an owner when none
  // answers. Errors: Unavailable with the failure's text; the new owner's start-up error.
  Result<posix::UniqueFd, LocalError> connect_or_start_owner() const;

  std::string executable_;
  std::shared_ptr<const ProfileDirectory> profile_;
};

}  // namespace planner

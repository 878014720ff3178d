#pragma once
// The client both programs use to talk to the profile's owner. Every operation opens its
// own connection, sends one request and reads one reply; when no owner answers, the
// client starts one from its own executable and connects again. Copies share the opened
// profile directory, which is only read, so a client and its copies may be used from
// several threads at once (owners started by several of them at once settle on one).
// A client given a closing flag starts no owner once the flag is set: a program that is
// going away must not leave a new owner behind.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/date.h"
#include "base/result.h"
#include "client/owner_channel.h"
#include "platform/thread_start.h"
#include "platform/unique_fd.h"

namespace planner {

class ProfileDirectory;

class OwnerClient final : public OwnerChannel {
 public:
  // Finds the default data directory (creating it), reads its identity and sends Info,
  // which starts an owner when none runs. Once `closing` (when given) is set, a request that
  // finds no owner is Unavailable instead of starting one.
  static Result<OwnerClient, LocalError> open(StopFlag closing = nullptr);
  // The same for an explicit profile directory and executable (tests, the desktop program).
  static Result<OwnerClient, LocalError> open_at(std::string profile_path, std::string executable,
                                                 StopFlag closing = nullptr);

  std::optional<ProfileIdentity> profile_identity() const override;
  OwnerReply<std::uint32_t> info() const override;
  OwnerReply<Plan> desktop() const override;
  OwnerReply<std::uint64_t> wait(const Changes& seen) const override;
  OwnerReply<Plan> save_snapshot(const Marker& based_on, const Plan& plan) const override;
  OwnerReply<SyncStatus> sync_status() const override;
  OwnerReply<SyncReview> review(const std::optional<PairTarget>& target) const override;
  OwnerReply<Unit> sync_now() const override;
  OwnerReply<Unit> resolve(const PairChoice& choice) const override;
  OwnerReply<Plan> copy(const PairChoice& choice) const override;
  OwnerReply<Plan> snapshot() const override;
  OwnerReply<QueryResult> query(const Query& query, Date today) const override;
  OwnerReply<CommandResult> execute(const Command& command, Date today) const override;
  OwnerReply<Unit> replace(const Marker& based_on, const Plan& plan) const override;

 private:
  OwnerClient(std::string executable, std::shared_ptr<const ProfileDirectory> profile, StopFlag closing)
      : executable_(std::move(executable)), profile_(std::move(profile)), closing_(std::move(closing)) {}
  // The profile directory made and its identity read; no owner contacted yet.
  static Result<OwnerClient, LocalError> reach_at(std::string profile_path, std::string executable, StopFlag closing);

  // One exchange on a new connection; a broken one is UnknownOutcome for a mutating request
  // and Unavailable for the others.
  template <typename T>
  OwnerReply<T> send(Request request) const;
  // A checked connection to the owner (identity consumed), starting an owner when none
  // answers. Errors: Unavailable with the failure's text (kClientClosingText once closing); the
  // new owner's start-up error.
  Result<posix::UniqueFd, LocalError> connect_or_start_owner() const;

  std::string executable_;
  std::shared_ptr<const ProfileDirectory> profile_;
  StopFlag closing_;
};

// The text of a request that found no owner after its client's closing flag was set.
inline constexpr const char* kClientClosingText = "no owner started: the client is closing";

}  // namespace planner

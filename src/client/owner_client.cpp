#include "client/owner_client.h"

#include <new>
#include <utility>

#include "platform/io_error.h"
#include "platform/process_spawn.h"
#include "platform/unix_socket.h"
#include "profile/owner_frames.h"
#include "profile/owner_pipe.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"

namespace planner {

namespace {

// The running program itself, whatever became of the file it was started from.
constexpr const char* kOwnExecutable = "/proc/self/exe";

// An owner that is going away counts as none: the owner started in its place waits, under
// its start lock, until it is gone.
bool means_no_owner(const IoError& error) {
  return error.kind() == IoErrorKind::NotFound || error.kind() == IoErrorKind::ConnectionRefused ||
         is_owner_going_away(error);
}

std::unique_ptr<Plan> copied(const Plan& plan) { return std::make_unique<Plan>(plan); }

}  // namespace

Result<OwnerClient, LocalError> OwnerClient::open(StopFlag closing) {
  auto directory = data_directory();
  if (!directory.ok()) return err(unavailable_from_io(directory.error()));
  return open_at(std::move(directory).value(), kOwnExecutable, std::move(closing));
}

Result<OwnerClient, LocalError> OwnerClient::open_at(std::string profile_path, std::string executable,
                                                     StopFlag closing) {
  auto client = reach_at(std::move(profile_path), std::move(executable), std::move(closing));
  if (!client.ok()) return client;
  // Info makes sure an owner runs; its value is not needed.
  PLANNER_TRY(client->info());
  return client;
}

Result<OwnerClient, LocalError> OwnerClient::reach_at(std::string profile_path, std::string executable,
                                                      StopFlag closing) {
  if (auto created = create_profile_directory(profile_path); !created.ok())
    return err(unavailable_from_io(created.error()));
  // A relative path with a directory part names the program from here; a bare name stays
  // as it is (and cannot be started: no search of PATH).
  if (executable.find('/') != std::string::npos && executable.front() != '/') {
    auto absolute = absolute_path(executable);
    if (!absolute.ok()) return err(unavailable_from_io(absolute.error()));
    executable = std::move(absolute).value();
  }
  auto opened = profile_directory_identity(profile_path);
  if (!opened.ok()) return err(unavailable_from_io(opened.error()));
  return OwnerClient(std::move(executable), std::make_shared<const ProfileDirectory>(std::move(opened).value()),
                     std::move(closing));
}

Result<posix::UniqueFd, LocalError> OwnerClient::connect_or_start_owner() const {
  auto connection = connect_owner_pipe(*profile_);
  if (connection.ok()) return std::move(connection).value();
  if (!means_no_owner(connection.error())) return err(unavailable_from_io(connection.error()));
  if (closing_ && closing_->load()) return err(LocalError::unavailable(kClientClosingText));

  // No owner: start one from this program and wait for its one start-up frame. Started
  // through /proc/self/exe, it is shown under the program's real path.
  std::string shown_name;
  if (executable_ == kOwnExecutable) {
    if (auto real = posix::current_executable_path(); real.ok()) shown_name = std::move(real).value();
  }
  auto child = posix::spawn_detached_with_stdout_pipe(executable_, {"--local-owner", profile_->path()}, shown_name);
  if (!child.ok()) return err(unavailable_from_io(child.error()));
  auto started = read_framed_startup_reply(child->stdout_read.get());
  child->stdout_read.reset();
  if (!started.ok()) return err(unavailable_from_io(started.error()));
  if (!started->ok()) return err(std::move(started).value().error());

  auto again = connect_owner_pipe(*profile_);
  if (!again.ok()) return err(unavailable_from_io(again.error()));
  return std::move(again).value();
}

template <typename T>
OwnerReply<T> OwnerClient::send(Request request) const {
  auto broken = [&](std::string_view failure) -> OwnerReply<T> {
    if (request.is_mutating()) return err(LocalError::unknown_outcome(std::string(failure)));
    return err(LocalError::unavailable(std::string(failure)));
  };
  // Memory that runs out while the request is made or its reply read and decoded fails the
  // exchange like a broken connection (the request may have been carried out).
  try {
    const std::string body = encode_request(request);
    auto connection = connect_or_start_owner();
    PLANNER_TRY(connection);
    if (auto written = write_frame(connection->get(), body); !written.ok()) return broken(written.error().text());
    auto reply = read_framed_reply<T>(connection->get());
    connection->reset();
    if (!reply.ok()) return broken(reply.error().text());
    return std::move(reply).value();
  } catch (const std::bad_alloc&) {
    return broken(kOutOfMemoryText);
  }
}

std::optional<ProfileIdentity> OwnerClient::profile_identity() const { return profile_->identity(); }

OwnerReply<std::uint32_t> OwnerClient::info() const { return send<std::uint32_t>(Request{Request::Info{}}); }

OwnerReply<Plan> OwnerClient::desktop() const { return send<Plan>(Request{Request::Desktop{}}); }

OwnerReply<std::uint64_t> OwnerClient::wait(const Changes& seen) const {
  return send<std::uint64_t>(Request{Request::Wait{seen}});
}

OwnerReply<Plan> OwnerClient::save_snapshot(const Marker& based_on, const Plan& plan) const {
  return send<Plan>(Request{Request::SaveSnapshot{PlanSubmission{based_on, copied(plan)}}});
}

OwnerReply<SyncStatus> OwnerClient::sync_status() const { return send<SyncStatus>(Request{Request::SyncStatus{}}); }

OwnerReply<SyncReview> OwnerClient::review(const std::optional<PairTarget>& target) const {
  return send<SyncReview>(Request{Request::Review{target}});
}

OwnerReply<Unit> OwnerClient::sync_now() const { return send<Unit>(Request{Request::SyncNow{}}); }

OwnerReply<Unit> OwnerClient::resolve(const PairChoice& choice) const {
  return send<Unit>(Request{Request::Resolve{choice}});
}

OwnerReply<Plan> OwnerClient::copy(const PairChoice& choice) const {
  return send<Plan>(Request{Request::Copy{choice}});
}

OwnerReply<Plan> OwnerClient::snapshot() const { return send<Plan>(Request{Request::Snapshot{}}); }

OwnerReply<QueryResult> OwnerClient::query(const Query& query, Date today) const {
  return send<QueryResult>(Request{Request::QueryOn{query, today}});
}

OwnerReply<CommandResult> OwnerClient::execute(const Command& command, Date today) const {
  return send<CommandResult>(Request{Request::ExecuteOn{command, today}});
}

OwnerReply<Unit> OwnerClient::replace(const Marker& based_on, const Plan& plan) const {
  return send<Unit>(Request{Request::Replace{PlanSubmission{based_on, copied(plan)}}});
}

}  // namespace planner

#include "owner/owner_process.h"

#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "codecs/owner/frames.h"
#include "owner/clock/clock_thread.h"
#include "owner/state/owner_shared.h"
#include "owner/state/owner_state_loading.h"
#include "owner/sync_thread.h"
#include "platform/fd_stream.h"
#include "platform/file_system.h"
#include "platform/process_limits.h"
#include "platform/unix_socket.h"
#include "profile/owner_pipe.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "sync/config.h"

namespace planner {

namespace {

// How often, and how far apart, a starting owner asks again after an owner that was going
// away: two seconds in all, far longer than a process takes to end.
constexpr int kGoingAwayChecks = 100;
constexpr std::chrono::milliseconds kGoingAwayPause{20};

bool means_no_owner(const IoError& error) {
  return error.kind() == IoErrorKind::NotFound || error.kind() == IoErrorKind::ConnectionRefused;
}

// A start-up failure: the Err reply it deserves goes out, and the error is passed on.
Status<AnyError> fail_start(AnyError error, LocalError reply) {
  write_startup_reply(err(std::move(reply)));
  return err(std::move(error));
}

Status<AnyError> fail_start(AnyError error) {
  LocalError reply = local_error_from_any(error);
  return fail_start(std::move(error), std::move(reply));
}

// Accepts clients for as long as it can; every client gets its own thread. Running short
// of descriptors, memory or threads never ends the owner: it waits a moment (meanwhile
// idle connections reach their read limit and close) and accepts again.
Status<AnyError> serve(const OwnerPipeListener& listener, const std::shared_ptr<OwnerShared>& shared,
                       const OwnerOptions& options) {
  for (;;) {
    auto connection = listener.accept();
    if (!connection.ok()) {
      if (!posix::is_resource_shortage(connection.error())) return err(AnyError(std::move(connection).error()));
      std::this_thread::sleep_for(options.accept_backoff);
      continue;
    }
    // A thread that cannot start drops only its connection (closed unanswered).
    auto started = start_request_thread(shared, std::move(connection).value(), options.limits);
    if (!started.ok()) {
      if (!posix::is_resource_shortage(started.error())) return err(AnyError(std::move(started).error()));
      std::this_thread::sleep_for(options.accept_backoff);
    }
  }
}

}  // namespace

void write_startup_reply(const StartupReply& reply) {
  auto encoded = encode_startup_reply(reply);
  if (!encoded.ok()) return;
  (void)write_frame(posix::kStandardOutput, *encoded);
}

Status<AnyError> run_local_owner(std::string_view profile_path, const OwnerOptions& options) {
  // A client that hangs up must never end the owner, nor a file-size limit that the shell
  // which started it had set: a write past it is a failed save like any other. The owner
  // outlives that shell and serves every later one, so it takes the most descriptors and
  // the largest files its hard limits allow.
  posix::ignore_sigpipe();
  posix::ignore_file_size_signal();
  posix::raise_soft_limits_to_hard();

  auto absolute = absolute_path(profile_path);
  if (!absolute.ok()) return fail_start(std::move(absolute).error());
  if (auto created = create_profile_directory(*absolute); !created.ok()) return fail_start(std::move(created).error());
  auto opened = profile_directory_identity(*absolute);
  if (!opened.ok()) return fail_start(std::move(opened).error());
  // Files another user could have placed or replaced are never served as this user's plan.
  if (auto owned = posix::check_private_directory(opened->fd(), opened->path()); !owned.ok())
    return fail_start(std::move(owned).error());
  auto profile = std::make_shared<const ProfileDirectory>(std::move(opened).value());

  std::optional<StartLock> start_lock;
  {
    auto locked = lock_start(*profile);
    if (!locked.ok()) return fail_start(std::move(locked).error());
    start_lock.emplace(std::move(locked).value());
  }

  // Another owner that answers serves the profile already: leave everything to it. One
  // that is going away (its connection breaks before its identity arrives: killed, or
  // ending) is asked again until it is gone.
  for (int attempt = 0;; ++attempt) {
    auto other = connect_owner_pipe(*profile);
    if (other.ok()) {
      other->reset();
      start_lock.reset();
      write_startup_reply(Unit{});
      return Unit{};
    }
    if (means_no_owner(other.error())) break;
    if (!is_owner_going_away(other.error()) || attempt >= kGoingAwayChecks) return fail_start(std::move(other).error());
    std::this_thread::sleep_for(kGoingAwayPause);
  }

  auto profile_lock = lock_profile(profile, kWorkspaceFileName);
  if (!profile_lock.ok()) return fail_start(std::move(profile_lock).error());
  const SyncSetting setting = sync_config_from_env();
  auto state = build_owner_state(std::move(profile_lock).value(), setting);
  if (!state.ok()) return fail_start(std::move(state).error());
  auto listener = OwnerPipeListener::create(*profile);
  if (!listener.ok()) return fail_start(std::move(listener).error());
  // From here on a waiting starter finds this owner answering.
  start_lock.reset();

  auto shared = std::make_shared<OwnerShared>(std::move(state).value());
  if (auto started = start_notification_threads(shared); !started.ok()) {
    LocalError reply = unavailable_from_io(started.error());
    return fail_start(std::move(started).error(), std::move(reply));
  }
  if (const SyncConfig* config = setting.config()) {
    if (auto started = start_sync_thread(shared, *config); !started.ok()) {
      LocalError reply = unavailable_from_io(started.error());
      return fail_start(std::move(started).error(), std::move(reply));
    }
  }
  write_startup_reply(Unit{});
  return serve(*listener, shared, options);
}

Result<bool, AnyError> run_owner_if_requested(std::span<const std::string> argv, const OwnerOptions& options) {
  if (argv.size() < 2 || argv[1] != "--local-owner") return false;
  if (argv.size() != 3) return err(AnyError::message("expected owner profile directory"));
  auto ran = run_local_owner(argv[2], options);
  PLANNER_TRY(ran);
  return true;
}

}  // namespace planner

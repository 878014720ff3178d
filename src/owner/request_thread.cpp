#include "owner/request_thread.h"

#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "owner/owner_dispatch.h"
#include "platform/process_memory.h"
#include "platform/thread_start.h"
#include "profile/owner_frames.h"
#include "profile/owner_pipe.h"

namespace planner {

namespace {

// A reply this large that was not taken gives its memory back to the system.
constexpr std::size_t kReturnedReplySize = std::size_t{1} << 20;

// Sleeps on state_changed while the plan marker and the generation still equal the ones
// the client named, for at most `limit` in all. Spurious or unrelated wake-ups go back to
// sleep for the time that is left.
void wait_for_change(OwnerShared& shared, OwnerState& state, std::unique_lock<std::mutex>& lock, const Changes& seen,
                     std::chrono::nanoseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (state.marker == seen.plan && state.sync_generation == seen.sync) {
    if (shared.state_changed.wait_until(lock, deadline) == std::cv_status::timeout &&
        std::chrono::steady_clock::now() >= deadline)
      break;
  }
}

// Any other request, under the lock for the whole of it (a Wait sleeps there).
Result<std::string, IoError> carry_out_request(OwnerShared& shared, Request& request,
                                               std::chrono::nanoseconds wait_limit) {
  // Only the replies of the current plan are written into the kept buffer.
  const bool plan_reply = request.kind() == Request::Kind::Desktop || request.kind() == Request::Kind::Snapshot;
  std::string buffer = plan_reply ? shared.reply_buffer.take() : std::string();
  return shared.with_state_lock([&](OwnerState& state, std::unique_lock<std::mutex>& lock) {
    end_owner_if_profile_gone(state);
    if (const auto* wait = std::get_if<Request::Wait>(&request.payload))
      wait_for_change(shared, state, lock, wait->changes, wait_limit);
    const Marker marker_before = state.marker;
    const std::uint64_t generation_before = state.sync_generation;
    auto encoded = dispatch_owner_request(state, request, std::move(buffer));
    if (request.is_mutating() || state.marker != marker_before || state.sync_generation != generation_before)
      shared.state_changed.notify_all();
    return encoded;
  });
}

// A command joins the queue before it waits for the lock. Unless a thread that took the lock
// earlier has carried it out already, this one carries out every command waiting by then.
Result<std::string, IoError> carry_out_command(OwnerShared& shared, Request& request) {
  QueuedCommand queued{&request, std::nullopt};
  shared.commands.add(queued);
  return shared.with_state([&](OwnerState& state) {
    end_owner_if_profile_gone(state);
    if (!queued.reply) {
      dispatch_commands(state, shared.commands.take_all());
      shared.state_changed.notify_all();
    }
    return std::move(*queued.reply);
  });
}

}  // namespace

Status<IoError> owner_state_thread(OwnerShared& shared, posix::UniqueFd connection, const RequestLimits& limits) {
  auto request = read_framed_request(connection.get(), std::chrono::steady_clock::now() + limits.read_limit);
  PLANNER_TRY(request);
  auto reply = request->kind() == Request::Kind::Execute ? carry_out_command(shared, *request)
                                                         : carry_out_request(shared, *request, limits.wait_limit);
  PLANNER_TRY(reply);
  // Written after the lock is released: a slow reader never holds up the owner, and one
  // that takes no reply loses its connection once the limit is over.
  Status<IoError> written =
      write_frame(connection.get(), *reply, std::chrono::steady_clock::now() + limits.reply_limit);
  connection.reset();
  const bool large = reply->capacity() >= kReturnedReplySize;
  shared.reply_buffer.give_back(std::move(reply).value());
  // Replies nobody took pile up while their peers hold them, each in the heap of the thread
  // that built it; once they are freed their memory goes back to the system.
  if (!written.ok() && large) posix::return_free_heap_memory();
  return written;
}

Status<IoError> start_request_thread(std::shared_ptr<OwnerShared> shared, posix::UniqueFd connection,
                                     const RequestLimits& limits) {
  std::shared_ptr<posix::UniqueFd> held;
  try {
    held = std::make_shared<posix::UniqueFd>(std::move(connection));
  } catch (const std::bad_alloc&) {
    return err(IoError::from_os(ENOMEM));
  }
  return start_named_thread("local-request", kRequestThreadStack, [shared = std::move(shared), held, limits] {
    // Nobody joins this thread: its outcome only decides whether a reply went out. Memory
    // that runs out while a request is read, or its reply written, ends that connection
    // alone: it closes without a reply as the stack unwinds and the owner serves on. (Under
    // the owner lock such a failure ends the process instead, see OwnerShared.)
    try {
      (void)owner_state_thread(*shared, std::move(*held), limits);
    } catch (const std::bad_alloc&) {
    }
  });
}

}  // namespace planner

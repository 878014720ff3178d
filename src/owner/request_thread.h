#pragma once
// The owner's per-connection "local-request" thread: one request in, one reply out.

#include <chrono>
#include <cstddef>
#include <memory>

#include "base/result.h"
#include "owner/state/owner_shared.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"

namespace planner {

// How long a Wait request may sleep before it answers with unchanged values.
inline constexpr std::chrono::milliseconds kDefaultWaitLimit{45000};
// How long a connection may take to deliver its whole request frame: one that has sent
// none by then is closed, so idle peers cannot hold the owner's descriptors and threads.
inline constexpr std::chrono::milliseconds kDefaultRequestReadLimit{30000};
// How long a connection may take to take its whole reply: one that has not by then is
// closed, so peers that never read cannot hold a thread and an encoded plan each.
inline constexpr std::chrono::milliseconds kDefaultReplyWriteLimit{30000};

// The stack of each request thread. The deepest request is the decoding of a frame, whose
// records nest as far as their types go (a skipped value costs no stack), followed by a
// plan's validation and its durable write: far below this. A shell's stack limit (8 MiB
// and more) per thread would let an address-space limit run out at a few connections.
// AddressSanitizer's frames are several times larger.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kRequestThreadStack = 2 * 1024 * 1024;
#else
inline constexpr std::size_t kRequestThreadStack = 256 * 1024;
#endif

struct RequestLimits {
  std::chrono::nanoseconds wait_limit = kDefaultWaitLimit;
  std::chrono::nanoseconds read_limit = kDefaultRequestReadLimit;
  std::chrono::nanoseconds reply_limit = kDefaultReplyWriteLimit;
};

// Serves one connection whose identity bytes were already written: reads one request
// frame (within `limits.read_limit`), lets a Wait sleep on state_changed until the plan
// marker or the synchronisation generation differs from what it names (at most
// `limits.wait_limit`), dispatches under the lock, wakes every waiter after a mutating
// request or a changed marker or generation, and writes the reply after releasing the
// lock, for the peer to take within `limits.reply_limit`. An Execute request joins the
// owner's command queue first: commands that arrive while another request holds the lock
// are carried out together (dispatch_commands). Errors: a request that cannot be read or
// decoded in time, a reply that cannot be encoded, or written in time; the connection then
// closes without a (whole) reply. The connection is closed on every path.
Status<IoError> owner_state_thread(OwnerShared& shared, posix::UniqueFd connection, const RequestLimits& limits);

// Starts a detached "local-request" thread running owner_state_thread. Errors: the
// system's refusal to start a thread, or a lack of memory (the connection is then closed).
Status<IoError> start_request_thread(std::shared_ptr<OwnerShared> shared, posix::UniqueFd connection,
                                     const RequestLimits& limits);

}  // namespace planner

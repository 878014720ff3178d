#pragma once
// The owner's local channel: its name, the listening side, the checked client connection
// and the length-prefixed frames that travel over it.
//
// A connection carries the owner's 24 identity bytes (raw), one request frame from the
// client and one reply frame from the owner; then both sides close it.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/io_error.h"
#include "platform/process_info.h"
#include "platform/unique_fd.h"
#include "platform/unix_socket.h"
#include "profile/profile_identity.h"

namespace planner {

using ProfileIdentityBytes = std::array<std::uint8_t, 24>;

// The send time-out of a client connection.
inline constexpr std::chrono::milliseconds kOwnerConnectTimeout{5000};

// The owner's socket file inside the profile directory. The directory is the user's alone
// (mode 0700), so no other user can take the name first or even reach the socket; the
// peer's uid is checked all the same, on both ends.
inline constexpr std::string_view kOwnerSocketName = "owner.sock";

// The owner's listening side.
class OwnerPipeListener {
 public:
  // Creates the profile's socket file for the current user. A socket file left behind by an
  // owner that died is replaced, so this is called under the start lock, after no owner
  // answered. When another owner still listens on it the error carries the system code
  // EADDRINUSE (see is_address_in_use); an entry of that name that is not a socket itself
  // (a link, to a socket or to nothing, included) is AlreadyExists "owner.sock is not a
  // socket" and stays.
  static Result<OwnerPipeListener, IoError> create(const ProfileDirectory& profile);

  // The next connection of the same user with the identity bytes already written.
  // Connections of any other uid are closed without a byte and skipped.
  Result<posix::UniqueFd, IoError> accept() const;

  int fd() const { return listener_.fd(); }

 private:
  OwnerPipeListener(posix::LocalListener listener, const ProfileIdentityBytes& identity, posix::UserId uid)
      : listener_(std::move(listener)), identity_(identity), uid_(uid) {}
  posix::LocalListener listener_;
  ProfileIdentityBytes identity_;
  posix::UserId uid_;
};

// Connects to the profile's owner and checks it: a listener of another uid is
// PermissionDenied "unexpected named pipe owner" (before any byte is read); other identity
// bytes are InvalidData "named pipe belongs to a different profile"; a short identity is
// UnexpectedEof "failed to fill whole buffer". No owner: NotFound (no socket file) or
// ConnectionRefused (a socket file whose owner died).
Result<posix::UniqueFd, IoError> connect_owner_pipe(const ProfileDirectory& profile);

// Whether a connection to an owner broke before its identity arrived: that owner is going
// away (killed, or ending), and will soon be no owner at all.
bool is_owner_going_away(const IoError& error);

// Whether a bind failed because a live listener holds the name.
bool is_address_in_use(const IoError& error);

// Writes one frame: the 8-byte little-endian length, then the JSON bytes.
Status<IoError> write_frame(int fd, const std::vector<std::uint8_t>& json);
Status<IoError> write_frame(int fd, const std::string& json);
// The same on a socket whose peer must have taken the whole frame by `deadline`; one that
// has not is TimedOut.
Status<IoError> write_frame(int fd, const std::string& json, std::chrono::steady_clock::time_point deadline);
// Reads the 8-byte length that starts a frame; fewer bytes are UnexpectedEof
// "failed to fill whole buffer".
Result<std::uint64_t, IoError> read_frame_length(int fd);

}  // namespace planner

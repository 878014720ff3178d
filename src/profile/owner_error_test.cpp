/*
 * Fixes the wording and the conversions of the error types with tables: how local errors read to a
 * person and in diagnostics, which local error another error turns into, and which kind a system
 * error code gets. Texts are compared whole, so changing a listed message means changing its row
 * here too.
 */
#include "profile/storage_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/random_bytes.h"

namespace planner {
namespace {

Marker sample_marker() {
  Marker marker;
  // Giving each byte its own index as its value makes a swapped or missing position visible in the
  // printed marker.
  for (std::size_t i = 0; i < marker.incarnation.size(); ++i) marker.incarnation[i] = static_cast<std::uint8_t>(i);
  marker.sequence = 42;
  return marker;
}

TEST(LocalErrorTest, DisplayAndDiagnosticOfEveryKind) {
  struct Case {
    LocalError error;
    const char* display;
    const char* diagnostic;
  };
  // Some kinds display the carried text alone, others put a fixed phrase before it, as
  // unknown_outcome does with "broken pipe". The diagnostic names the kind and quotes the text
  // with its inner quotes escaped, so disk "full" gains backslashes there.
  const Case cases[] = {
      {LocalError::command(CommandError::TaskNotFound), "task not found", "Command(TaskNotFound)"},
      {LocalError::conflict(sample_marker()), "workspace changed since it was read",
       "Conflict { current: Marker { incarnation: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15], "
       "sequence: 42 } }"},
      {LocalError::invalid_plan("Invalid record identifiers"), "Invalid record identifiers",
       "InvalidPlan(\"Invalid record identifiers\")"},
      {LocalError::profile_locked(), "workspace is locked by another process", "ProfileLocked"},
      {LocalError::storage("disk \"full\""), "disk \"full\"", "Storage(\"disk \\\"full\\\"\")"},
      {LocalError::confirmation_pending("sync.json unreadable"),
       "workspace durability is unconfirmed: sync.json unreadable", "ConfirmationPending(\"sync.json unreadable\")"},
      {LocalError::unavailable("no owner"), "no owner", "Unavailable(\"no owner\")"},
      {LocalError::unknown_outcome("broken pipe"), "unknown outcome, read the workspace before retrying: broken pipe",
       "UnknownOutcome(\"broken pipe\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.display(), c.display);
    EXPECT_EQ(c.error.diagnostic(), c.diagnostic);
  }
  // The conflict's text is fixed whatever marker it carries.
  EXPECT_EQ(LocalError::conflict(Marker{}).display(), "workspace changed since it was read");
}

// Only a lock that would block becomes profile_locked. A lock that failed on I/O becomes a storage
// error with the lock's general text, not the disk's. Local errors pass through unchanged, marker
// included, and an InvalidData error ends as storage, not as invalid_plan.
TEST(LocalErrorTest, FromAnyMapsLockErrorsAndKeepsLocalErrors) {
  IoError disk = IoError::from_os(EIO);
  struct Case {
    AnyError error;
    LocalError expected;
  };
  const Case cases[] = {
      {AnyError(LockError::would_block()), LocalError::profile_locked()},
      {AnyError(LockError::io(disk)), LocalError::storage("lock acquisition failed due to I/O error")},
      {AnyError(LocalError::invalid_plan("Unsupported data version")),
       LocalError::invalid_plan("Unsupported data version")},
      {AnyError(LocalError::conflict(sample_marker())), LocalError::conflict(sample_marker())},
      {AnyError(disk), LocalError::storage("Input/output error (os error 5)")},
      {AnyError(IoError(IoErrorKind::InvalidData, "Task duration must be positive")),
       LocalError::storage("Task duration must be positive")},
      {AnyError::message("missing workspace name"), LocalError::storage("missing workspace name")},
  };
  // The source error's text is printed on failure to show which row broke.
  for (const Case& c : cases) EXPECT_EQ(local_error_from_any(c.error), c.expected) << c.error.display();
  EXPECT_EQ(LockError::would_block().display(), "lock acquisition failed because the operation would block");
}

// Several codes may share a kind: ENOENT and ENOTDIR both give NotFound, EACCES and EPERM both
// give PermissionDenied. EIO has no kind of its own and falls to Other.
TEST(IoErrorTest, SystemErrorsCarryTheirCodeAndKind) {
  struct Case {
    int code;
    IoErrorKind kind;
  };
  const Case cases[] = {
      {ENOENT, IoErrorKind::NotFound},        {ENOTDIR, IoErrorKind::NotFound},
      {EEXIST, IoErrorKind::AlreadyExists},   {EACCES, IoErrorKind::PermissionDenied},
      {EPERM, IoErrorKind::PermissionDenied}, {ECONNREFUSED, IoErrorKind::ConnectionRefused},
      {EWOULDBLOCK, IoErrorKind::WouldBlock}, {ENOSPC, IoErrorKind::StorageFull},
      {ETIMEDOUT, IoErrorKind::TimedOut},     {EIO, IoErrorKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(IoError::from_os(c.code).kind(), c.kind) << c.code;

  // The conversion keeps the system's text and number but not the kind, so the message is all that
  // tells the cause.
  LocalError unavailable = unavailable_from_io(IoError::from_os(ENOENT));
  EXPECT_EQ(unavailable, LocalError::unavailable("No such file or directory (os error 2)"));
  // An error made from a kind alone has no system code, so its text is a fixed phrase without an
  // "os error" suffix.
  EXPECT_EQ(IoError::from_kind(IoErrorKind::UnexpectedEof).text(), "unexpected end of file");
  EXPECT_EQ(io_error_from_random(), IoError(IoErrorKind::Other, "unexpected situation"));
}

}  // namespace
}  // namespace planner

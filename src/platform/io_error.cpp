/*
 * Turns a system error number into an IoError: the number picks a kind that callers can test, and
 * the C library's message plus the number becomes the text a user reads. An error from from_os
 * goes through both io_error_kind_from_errno and os_error_text and keeps the raw number beside
 * their results. For ENOENT that gives NotFound with the text "No such file or directory (os error
 * 2)".
 */
#include "platform/io_error.h"

#include <cerrno>
#include <cstring>

namespace planner {

const char* io_error_kind_text(IoErrorKind kind) {
  switch (kind) {
    case IoErrorKind::NotFound:
      return "entity not found";
    case IoErrorKind::PermissionDenied:
      return "permission denied";
    case IoErrorKind::ConnectionRefused:
      return "connection refused";
    case IoErrorKind::ConnectionReset:
      return "connection reset";
    case IoErrorKind::BrokenPipe:
      return "broken pipe";
    case IoErrorKind::AlreadyExists:
      return "entity already exists";
    case IoErrorKind::WouldBlock:
      return "operation would block";
    case IoErrorKind::NotADirectory:
      return "not a directory";
    case IoErrorKind::IsADirectory:
      return "is a directory";
    case IoErrorKind::DirectoryNotEmpty:
      return "directory not empty";
    case IoErrorKind::ReadOnlyFilesystem:
      return "read-only filesystem or storage medium";
    case IoErrorKind::StorageFull:
      return "no storage space";
    case IoErrorKind::FileTooLarge:
      return "file too large";
    case IoErrorKind::InvalidInput:
      return "invalid input parameter";
    case IoErrorKind::InvalidData:
      return "invalid data";
    case IoErrorKind::TimedOut:
      return "timed out";
    case IoErrorKind::WriteZero:
      return "write zero";
    case IoErrorKind::Interrupted:
      return "operation interrupted";
    case IoErrorKind::Unsupported:
      return "unsupported";
    case IoErrorKind::UnexpectedEof:
      return "unexpected end of file";
    case IoErrorKind::OutOfMemory:
      return "out of memory";
    case IoErrorKind::Other:
      return "other error";
  }
  // Reached only by a value outside the enumerators; with no default label, the compiler can warn
  // when a new kind has no case here.
  return "other error";
}

IoErrorKind io_error_kind_from_errno(int code) {
  switch (code) {
    case ENOENT:
    // A path that runs through something other than a directory leads to nothing, so it counts as
    // missing; a caller that must tell the two apart needs os_code().
    case ENOTDIR:
      return IoErrorKind::NotFound;
    case EACCES:
    case EPERM:
      return IoErrorKind::PermissionDenied;
    case ECONNREFUSED:
      return IoErrorKind::ConnectionRefused;
    case ECONNRESET:
      return IoErrorKind::ConnectionReset;
    case EPIPE:
      return IoErrorKind::BrokenPipe;
    case EEXIST:
      return IoErrorKind::AlreadyExists;
    // EWOULDBLOCK is the same number on Linux, so a second case for it would not compile.
    case EAGAIN:
      return IoErrorKind::WouldBlock;
    case EISDIR:
      return IoErrorKind::IsADirectory;
    case ENOTEMPTY:
      return IoErrorKind::DirectoryNotEmpty;
    case EROFS:
      return IoErrorKind::ReadOnlyFilesystem;
    case ENOSPC:
    case EDQUOT:
      return IoErrorKind::StorageFull;
    case EFBIG:
      return IoErrorKind::FileTooLarge;
    case EINVAL:
    case ENAMETOOLONG:
      return IoErrorKind::InvalidInput;
    case ETIMEDOUT:
      return IoErrorKind::TimedOut;
    case EINTR:
      return IoErrorKind::Interrupted;
    case ENOSYS:
    case EOPNOTSUPP:
      return IoErrorKind::Unsupported;
    case ENOMEM:
      return IoErrorKind::OutOfMemory;
    // The kind says little here, but the text and os_code() still hold the exact number.
    default:
      return IoErrorKind::Other;
  }
}

std::string os_error_message(int code) {
  char buffer[256];
  // The GNU strerror_r returns the message, which may or may not be in the buffer.
  return strerror_r(code, buffer, sizeof buffer);
}

std::string os_error_text(int code) { return os_error_message(code) + " (os error " + std::to_string(code) + ")"; }

IoError IoError::from_os(int code) { return from_os(code, ""); }

IoError IoError::from_os(int code, std::string_view prefix) {
  IoError error(io_error_kind_from_errno(code), std::string(prefix) + os_error_text(code));
  // An error built from a kind and a text alone leaves this empty.
  error.os_code_ = code;
  return error;
}

// The kind and number are those of the failed sync, so test file_replaced_unsynced() before
// reading the kind as a replacement that did not happen.
IoError IoError::directory_sync_failed(int code) {
  IoError error = from_os(code, "file replaced, directory sync failed: ");
  error.file_replaced_unsynced_ = true;
  return error;
}

}  // namespace planner

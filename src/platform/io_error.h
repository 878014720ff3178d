#pragma once
// Input and output failures: a kind the caller can test and the text a user sees.

#include <optional>
#include <string>
#include <string_view>

namespace planner {

enum class IoErrorKind {
  NotFound,
  PermissionDenied,
  ConnectionRefused,
  ConnectionReset,
  BrokenPipe,
  AlreadyExists,
  WouldBlock,
  NotADirectory,
  IsADirectory,
  DirectoryNotEmpty,
  ReadOnlyFilesystem,
  StorageFull,
  FileTooLarge,
  InvalidInput,
  InvalidData,
  TimedOut,
  WriteZero,
  Interrupted,
  Unsupported,
  UnexpectedEof,
  OutOfMemory,
  Other,
};

// The standard text of a kind, shown by an error made from the kind alone.
const char* io_error_kind_text(IoErrorKind kind);
// The kind the system's error number stands for (ENOENT and ENOTDIR: NotFound, and so on).
IoErrorKind io_error_kind_from_errno(int code);

class IoError {
 public:
  // An error with a kind and a text of its own.
  IoError(IoErrorKind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
  // An error that shows the kind's standard text.
  static IoError from_kind(IoErrorKind kind) { return IoError(kind, io_error_kind_text(kind)); }
  // A failure the system reported: "<the C library's message> (os error N)".
  static IoError from_os(int code);
  // A failure the system reported, with a prefix before the system's text.
  static IoError from_os(int code, std::string_view prefix);

  IoErrorKind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  std::optional<int> os_code() const { return os_code_; }

  // A durable replacement that moved the new file over the target but could not flush
  // the directory: the new content is in place, its durability is unconfirmed.
  static IoError directory_sync_failed(int code);
  bool file_replaced_unsynced() const { return file_replaced_unsynced_; }

  bool operator==(const IoError&) const = default;

 private:
  IoErrorKind kind_;
  std::string text_;
  std::optional<int> os_code_;
  bool file_replaced_unsynced_ = false;
};

// The C library's message for an error number ("No such file or directory").
std::string os_error_message(int code);
// The system's message for an error number followed by " (os error N)".
std::string os_error_text(int code);
// os_error_text(ENOMEM), fixed, so that reporting memory that ran out needs none.
inline constexpr std::string_view kOutOfMemoryText = "Cannot allocate memory (os error 12)";

}  // namespace planner

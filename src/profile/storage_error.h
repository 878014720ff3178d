#pragma once
// The errors the storage code keeps unchanged inside one process (LockError, AnyError), and
// the rules that turn them and a durable write's outcome into the owner's LocalError.

#include <optional>
#include <string>
#include <variant>

#include "base/result.h"
#include "codecs/json/error.h"
#include "platform/io_error.h"
#include "protocol/local_error.h"

namespace planner {

// The failure of a lock taken without waiting.
class LockError {
 public:
  // The lock is held through another handle.
  static LockError would_block() { return LockError(std::nullopt); }
  // Locking failed for another reason.
  static LockError io(IoError error) { return LockError(std::move(error)); }

  bool is_would_block() const { return !io_.has_value(); }
  // The failure behind an I/O lock error; only when !is_would_block().
  const IoError& io_error() const;
  std::string display() const;

  bool operator==(const LockError&) const = default;

 private:
  explicit LockError(std::optional<IoError> io) : io_(std::move(io)) {}
  std::optional<IoError> io_;
};

// A general error that keeps any failure of the storage code as it was: an I/O error, a
// lock error, a JSON reading error, a local error, or a plain message.
class AnyError {
 public:
  AnyError(IoError error) : held_(std::move(error)) {}
  AnyError(LockError error) : held_(std::move(error)) {}
  AnyError(LocalError error) : held_(std::move(error)) {}
  AnyError(json::ReadError error) : held_(std::move(error)) {}
  static AnyError message(std::string text) { return AnyError(Message{std::move(text)}); }

  // The held error, when it is of that type.
  const IoError* io_error() const { return std::get_if<IoError>(&held_); }
  const LockError* lock_error() const { return std::get_if<LockError>(&held_); }
  const LocalError* local_error() const { return std::get_if<LocalError>(&held_); }
  const json::ReadError* read_error() const { return std::get_if<json::ReadError>(&held_); }
  bool is_would_block_lock() const;

  // The held error's display text.
  std::string display() const;

  bool operator==(const AnyError&) const = default;

 private:
  struct Message {
    std::string text;
    bool operator==(const Message&) const = default;
  };
  explicit AnyError(Message message) : held_(std::move(message)) {}

  std::variant<IoError, LockError, LocalError, json::ReadError, Message> held_;
};

// ProfileLocked for a would-block lock error, a LocalError unchanged, else Storage with the
// error's display text.
LocalError local_error_from_any(AnyError error);
// Unavailable carrying the error's display text.
LocalError unavailable_from_io(const IoError& error);

// What a durable write's outcome means for an owner that is serving: nothing when it
// succeeded; UnknownOutcome when the file was replaced but the directory could not be
// flushed; Storage with the error's text for every other failure.
Status<LocalError> settle_durable_write(const Status<IoError>& outcome);
// The same during the owner's start-up, where an unconfirmed replacement is
// ConfirmationPending instead.
Status<LocalError> settle_startup_durable_write(const Status<IoError>& outcome);

}  // namespace planner

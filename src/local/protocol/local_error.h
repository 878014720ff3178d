#pragma once
// The owner's errors: LocalError, the closed set that crosses the owner's channel and that
// the programs show, and the errors the storage code keeps unchanged inside one process
// (LockError, AnyError), with the rules that turn one into the other.

#include <optional>
#include <string>
#include <variant>

#include "base/result.h"
#include "codecs/json/error.h"
#include "commands/command_error.h"
#include "local/posix/io_error.h"
#include "local/protocol/marker.h"

namespace planner {

class LocalError {
 public:
  enum class Kind {
    Command,
    Conflict,
    InvalidPlan,
    ProfileLocked,
    Storage,
    ConfirmationPending,
    Unavailable,
    UnknownOutcome,
  };

  static LocalError command(CommandError error);
  static LocalError conflict(const Marker& current);
  static LocalError invalid_plan(std::string text) { return LocalError(Kind::InvalidPlan, std::move(text)); }
  static LocalError profile_locked() { return LocalError(Kind::ProfileLocked, ""); }
  static LocalError storage(std::string text) { return LocalError(Kind::Storage, std::move(text)); }
  static LocalError confirmation_pending(std::string text) {
    return LocalError(Kind::ConfirmationPending, std::move(text));
  }
  static LocalError unavailable(std::string text) { return LocalError(Kind::Unavailable, std::move(text)); }
  static LocalError unknown_outcome(std::string text) { return LocalError(Kind::UnknownOutcome, std::move(text)); }

  Kind kind() const { return kind_; }
  // The carried text of InvalidPlan, Storage, ConfirmationPending, Unavailable and
  // UnknownOutcome; empty for the other kinds.
  const std::string& text() const { return text_; }
  // The refusal a Command error carries; only for Command.
  CommandError command_error() const;
  // The owner's marker a Conflict carries; only for Conflict.
  const Marker& current() const;

  // The user-visible message.
  std::string display() const;
  // The diagnostic form, naming the kind and showing the payload.
  std::string diagnostic() const;

  bool operator==(const LocalError&) const = default;

 private:
  LocalError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

  Kind kind_;
  std::string text_;
  CommandError command_error_ = CommandError::IdExhausted;
  Marker current_;
};

const char* local_error_kind_name(LocalError::Kind kind);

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
// The random source's failure: kind Other, "unexpected situation".
IoError io_error_from_random();

// What a durable write's outcome means for an owner that is serving: nothing when it
// succeeded; UnknownOutcome when the file was replaced but the directory could not be
// flushed; Storage with the error's text for every other failure.
std::optional<LocalError> settle_durable_write(const Status<IoError>& outcome);
// The same during the owner's start-up, where an unconfirmed replacement is
// ConfirmationPending instead.
std::optional<LocalError> settle_startup_durable_write(const Status<IoError>& outcome);

}  // namespace planner

#pragma once
// The owner's errors: LocalError, the closed set that crosses the owner's channel and that
// the programs show.

#include <string>

#include "base/result.h"
#include "commands/command_error.h"
#include "protocol/marker.h"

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

}  // namespace planner

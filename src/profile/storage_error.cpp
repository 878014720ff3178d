/*
 * Gives the storage errors their display texts and narrows them to the LocalError an owner
 * reports. The choice rests on what an error holds: AnyError's variant selects the text, and a
 * LockError without an IoError inside is the would-block case. The two durable-write rules share
 * one helper and differ only in how they name a replacement that could not be confirmed.
 */
#include "profile/storage_error.h"

namespace planner {

const IoError& LockError::io_error() const {
  PLANNER_CHECK(io_.has_value(), "io_error of a would-block LockError");
  return *io_;
}

std::string LockError::display() const {
  return io_ ? "lock acquisition failed due to I/O error" : "lock acquisition failed because the operation would block";
}

bool AnyError::is_would_block_lock() const {
  const LockError* lock = lock_error();
  return lock != nullptr && lock->is_would_block();
}

std::string AnyError::display() const {
  // There is one overload for each alternative and no catch-all, so a type added to held_ needs
  // its own here.
  struct Display {
    std::string operator()(const IoError& e) const { return e.text(); }
    std::string operator()(const LockError& e) const { return e.display(); }
    std::string operator()(const LocalError& e) const { return e.display(); }
    std::string operator()(const json::ReadError& e) const { return e.display(); }
    std::string operator()(const Message& m) const { return m.text; }
  };
  return std::visit(Display{}, held_);
}

LocalError local_error_from_any(AnyError error) {
  // Tested before the general case, which would reduce a busy profile to a Storage error with only
  // text.
  if (error.is_would_block_lock()) return LocalError::profile_locked();
  if (const LocalError* local = error.local_error()) return *local;
  return LocalError::storage(error.display());
}

LocalError unavailable_from_io(const IoError& error) { return LocalError::unavailable(error.text()); }

namespace {
Status<LocalError> settle(const Status<IoError>& outcome, LocalError (*unconfirmed)(std::string)) {
  if (outcome.ok()) return Unit{};
  const IoError& error = outcome.error();
  // The new content is already in place at this point, so a plain Storage error would wrongly
  // suggest that the old file remains.
  if (error.file_replaced_unsynced()) return err(unconfirmed(error.text()));
  return err(LocalError::storage(error.text()));
}
}  // namespace

Status<LocalError> settle_durable_write(const Status<IoError>& outcome) {
  return settle(outcome, &LocalError::unknown_outcome);
}

Status<LocalError> settle_startup_durable_write(const Status<IoError>& outcome) {
  return settle(outcome, &LocalError::confirmation_pending);
}

}  // namespace planner

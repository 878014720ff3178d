#pragma once
// The profile files on disk: each write replaces a whole file durably inside the locked
// profile directory; the documents' JSON forms come in through OwnerFileCodec.

#include <functional>
#include <memory>

#include "owner/state/profile_files.h"
#include "platform/system_calls.h"
#include "profile/durable_write.h"
#include "profile/profile_directory.h"
#include "profile/storage_error.h"

namespace planner {

struct OwnerFileCodec {
  // Writes workspace.json: the plan's keys followed by the synchronisation fields' keys.
  std::function<Status<IoError>(const Plan& plan, const SyncFields& fields, BufferedFileWriter& out)> write_workspace;
  // Writes sync.json: the journal of origins.
  std::function<Status<IoError>(const SyncJournal& journal, BufferedFileWriter& out)> write_journal;
  // Reads sync.json of the profile directory. Errors: opening (NotFound when it is
  // missing), reading or decoding.
  std::function<Result<SyncJournal, AnyError>(const ProfileDirectory& profile)> read_journal;
};

class DiskProfileFiles final : public ProfileFiles {
 public:
  // `calls` must outlive the object.
  DiskProfileFiles(ProfileLock lock, OwnerFileCodec codec, const posix::SystemCalls& calls = posix::system_calls())
      : lock_(std::move(lock)), codec_(std::move(codec)), calls_(calls) {}

  Status<IoError> write_workspace(const Plan& plan, const SyncFields& fields) override;
  Status<IoError> write_sync_journal(const SyncJournal& journal) override;
  Result<SyncJournal, AnyError> read_sync_journal() override;
  Result<SyncJournal, AnyError> read_sync_journal_or_empty() override;
  bool still_in_place() const override;

  const ProfileLock& lock() const { return lock_; }

 private:
  ProfileLock lock_;
  OwnerFileCodec codec_;
  const posix::SystemCalls& calls_;
};

}  // namespace planner

/*
 * Streams the codec's output through write_file_durably into the directory held by the lock, and
 * reads the journal back through the same codec.
 */
#include "owner/state/disk_profile_files.h"

#include "platform/file_identity.h"

namespace planner {

Status<IoError> DiskProfileFiles::write_workspace(const Plan& plan, const SyncFields& fields) {
  return write_file_durably(
      *lock_.profile, kWorkspaceFileName,
      [&](BufferedFileWriter& out) { return codec_.write_workspace(plan, fields, out); }, calls_);
}

Status<IoError> DiskProfileFiles::write_sync_journal(const SyncJournal& journal) {
  return write_file_durably(
      *lock_.profile, kSyncFileName, [&](BufferedFileWriter& out) { return codec_.write_journal(journal, out); },
      calls_);
}

Result<SyncJournal, AnyError> DiskProfileFiles::read_sync_journal() { return codec_.read_journal(*lock_.profile); }

Result<SyncJournal, AnyError> DiskProfileFiles::read_sync_journal_or_empty() {
  Result<SyncJournal, AnyError> read = read_sync_journal();
  // Only NotFound becomes an empty journal; a decoding or other I/O error is passed on, so an
  // unreadable sync.json is not taken for one without origins.
  if (!read.ok() && read.error().io_error() && read.error().io_error()->kind() == IoErrorKind::NotFound) {
    return SyncJournal{};
  }
  return read;
}

bool DiskProfileFiles::still_in_place() const {
  // The open descriptor survives a rename or removal of the directory, so the path is checked
  // against it.
  return posix::path_still_names_directory(lock_.profile->path(), lock_.profile->fd());
}

}  // namespace planner

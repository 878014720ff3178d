#pragma once
// The two profile files as the owner state reads and writes them: workspace.json (the plan
// followed by the synchronisation fields) and sync.json (the journal of origins). Every
// write replaces a whole file durably. The owner state reaches the disk only through this
// interface, so its commit and recovery logic can be driven against files that fail or
// stop at any chosen write.

#include "base/result.h"
#include "model/plan.h"
#include "platform/io_error.h"
#include "profile/storage_error.h"
#include "records/entry.h"
#include "records/sync_fields.h"

namespace planner {

class ProfileFiles {
 public:
  virtual ~ProfileFiles() = default;

  // Replaces workspace.json with the plan and the synchronisation fields. Errors: the
  // durable replacement's (a replacement whose directory could not be flushed reports
  // IoError::directory_sync_failed with the new file in place).
  virtual Status<IoError> write_workspace(const Plan& plan, const SyncFields& fields) = 0;
  // Replaces sync.json with the journal; errors as write_workspace.
  virtual Status<IoError> write_sync_journal(const SyncJournal& journal) = 0;
  // Reads sync.json. Errors: the reading or decoding error; NotFound when it is missing.
  virtual Result<SyncJournal, AnyError> read_sync_journal() = 0;
  // Reads sync.json, a missing file giving an empty journal. Errors: as read_sync_journal.
  virtual Result<SyncJournal, AnyError> read_sync_journal_or_empty() = 0;
  // Whether the profile's path still names the directory these files live in (not deleted,
  // moved or replaced since the owner opened it).
  virtual bool still_in_place() const { return true; }
};

}  // namespace planner

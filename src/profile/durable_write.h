#pragma once
// The two ways profile files and plan copies reach the disk: a durable replacement of a
// file in the profile directory, and a new file (backup, export) that never replaces one.
// Both take the document as a writer callback (or its bytes), so they know nothing of the
// document's form.

#include <optional>
#include <string_view>

#include "base/result.h"
#include "platform/durable_file.h"
#include "platform/io_error.h"
#include "profile/profile_identity.h"

namespace planner {

using posix::BufferedFileWriter;
using posix::DocumentWriter;

// Replaces the file `name` in the profile directory with the document, durably (see
// posix::replace_durably for the steps and errors). A failed directory sync after the new
// file is in place is IoError::directory_sync_failed; settle_durable_write says what it
// means to the owner.
Status<IoError> write_file_durably(const ProfileDirectory& profile, std::string_view name, const DocumentWriter& write,
                                   const posix::SystemCalls& calls = posix::system_calls());
// The same with the document's bytes.
Status<IoError> write_bytes_durably(const ProfileDirectory& profile, std::string_view name, std::string_view bytes,
                                    const posix::SystemCalls& calls = posix::system_calls());

// Creates a new file at `target_path` (its directory, or the current one) with the
// document; never replaces an existing file. Errors: AlreadyExists when the target
// exists; InvalidInput when the path names no file; the system's error of a failing step.
Status<IoError> write_new_file(std::string_view target_path, const DocumentWriter& write,
                               const posix::SystemCalls& calls = posix::system_calls());

// write_new_file that refuses a target whose folder is the directory `refused` names,
// compared by device and inode once the folder is open (so "..", symbolic links and other
// spellings of it are caught). Nothing is written then: InvalidInput with
// kInsideProfileText. A copy written there would be a profile file behind the owner's back.
Status<IoError> write_new_file_outside(std::string_view target_path, const DocumentWriter& write,
                                       const ProfileIdentity& refused,
                                       const posix::SystemCalls& calls = posix::system_calls());

inline constexpr std::string_view kInsideProfileText = "destination is inside the profile directory";

// A writer of fixed bytes.
DocumentWriter bytes_writer(std::string_view bytes);

}  // namespace planner

#pragma once
// The owner's files in their JSON forms (codecs/profile), and the owner state built from the
// files of a locked profile.

#include <memory>

#include "owner/state/disk_profile_files.h"
#include "owner/state/owner_state.h"
#include "platform/system_calls.h"
#include "profile/profile_directory.h"
#include "profile/storage_error.h"
#include "sync/config.h"

namespace planner {

// workspace.json with the plan's keys and then the synchronisation keys; sync.json as the
// pretty journal object.
const OwnerFileCodec& json_owner_file_codec();

// Reads the synchronisation fields of workspace.json. Errors: opening, reading, decoding.
Result<SyncFields, AnyError> read_sync_fields(const ProfileDirectory& profile);

// Builds the owner's state for a locked profile: loads (or creates) the plan, reads
// sync.json (a missing file is an empty journal, an unreadable one an unloaded engine),
// draws the incarnation and reads the synchronisation fields. Errors: the load's error;
// Unavailable "unexpected situation"; ConfirmationPending with the fields' reading error.
Result<std::unique_ptr<OwnerState>, AnyError> build_owner_state(
    ProfileLock lock, const SyncSetting& setting, const posix::SystemCalls& calls = posix::system_calls());

}  // namespace planner

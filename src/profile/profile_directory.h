#pragma once
// Where the default profile lives, the refusal of a default profile whose older copy was
// not moved over, and the two lock files of a profile.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/environment.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"
#include "profile/profile_identity.h"
#include "profile/storage_error.h"

namespace planner {

inline constexpr std::string_view kWorkspaceFileName = "workspace.json";
inline constexpr std::string_view kSyncFileName = "sync.json";
inline constexpr std::string_view kStartLockFileName = "local-start.lock";

// The default profile directory: $LOCALAPPDATA/Ferrowin when LOCALAPPDATA is absolute;
// else the user's data directory ($XDG_DATA_HOME when absolute, else $HOME/.local/share)
// joined with Ferrowin; nothing when none of these is set.
std::optional<std::string> local_data_folder(const Environment& env = process_environment);

// The default profile directory after the older-location check; creates nothing.
// Errors: NotFound "Data directory not found" (bilingual); the check's refusal or error.
Result<std::string, IoError> data_directory(const Environment& env = process_environment);

// Refuses `new_directory` while the older location ($XDG_DATA_HOME when absolute, else
// $HOME/.local/share, joined with "ferrowin") holds workspace.json or sync.json that the
// new directory lacks. Errors: Other "Existing profile at ..."; a failed existence test.
Status<IoError> check_legacy_profile(std::string_view new_directory, const Environment& env = process_environment);

// data_directory joined with workspace.json. Errors: those of data_directory.
Result<std::string, AnyError> workspace_file_path(const Environment& env = process_environment);

// Creates the profile directory and its missing parents with mode 0700. Errors: the system's.
Status<IoError> create_profile_directory(std::string_view path);

// The held profile lock. Destroying it releases the lock.
struct ProfileLock {
  // The profile directory joined with the locked file's name (the owner's workspace.json).
  std::string path;
  std::shared_ptr<const ProfileDirectory> profile;
  posix::UniqueFd lock_file;
};

// Takes the profile lock for `file_name` (for workspace.json: workspace.lock) without
// waiting. A profile that is the default directory is first held to check_legacy_profile.
// Errors: LockError would-block when another handle holds it, LockError carrying the
// IoError for another lock failure; IoError of the older-location guard or of opening the
// lock file.
Result<ProfileLock, AnyError> lock_profile(std::shared_ptr<const ProfileDirectory> profile, std::string_view file_name,
                                           const Environment& env = process_environment);

// The held start lock; destroying it releases the lock.
struct StartLock {
  posix::UniqueFd lock_file;
};

// Takes local-start.lock in the profile directory, waiting as long as another process
// holds it. Errors: the system's.
Result<StartLock, IoError> lock_start(const ProfileDirectory& profile);

}  // namespace planner

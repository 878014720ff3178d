#pragma once
// Test helper: the owner state of a real profile directory, built by the start-up path.

#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "owner/state/owner_state_loading.h"
#include "platform/system_calls.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"

namespace planner::testing {

// Locks the profile in `dir` (creating a new profile there when it has no files) and
// builds its owner state; the state's writes go through `calls`, which must outlive it.
inline Result<std::unique_ptr<OwnerState>, AnyError> try_open_disk_owner(
    const std::string& dir, const SyncSetting& setting, const posix::SystemCalls& calls = posix::system_calls()) {
  auto profile = profile_directory_identity(dir);
  if (!profile.ok()) return err(AnyError(std::move(profile).error()));
  auto shared = std::make_shared<const ProfileDirectory>(std::move(profile).value());
  auto lock = lock_profile(shared, kWorkspaceFileName, [](const char*) { return std::optional<std::string>(); });
  PLANNER_TRY(lock);
  return build_owner_state(std::move(lock).value(), setting, calls);
}

// try_open_disk_owner for a profile that must open.
inline std::unique_ptr<OwnerState> open_disk_owner(const std::string& dir, const SyncSetting& setting,
                                                   const posix::SystemCalls& calls = posix::system_calls()) {
  auto state = try_open_disk_owner(dir, setting, calls);
  PLANNER_CHECK(state.ok(), "owner state");
  return std::move(state).value();
}

}  // namespace planner::testing

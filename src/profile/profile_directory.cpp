/*
 * Works out the default profile directory from environment variables, refuses it while files of an
 * older profile were not carried over, and takes a profile's two locks. Choosing the folder reads
 * only the environment; data_directory then compares the older and new locations on disk before it
 * hands the path out, and workspace_file_path builds on that result. lock_profile works from an
 * already opened directory, so it runs the same comparison itself when that directory turns out to
 * be the default one. Both lock functions return an object that owns the open lock file, and the
 * lock lasts as long as that object.
 */
#include "profile/profile_directory.h"

#include "base/file_name.h"
#include "model/language.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"

namespace planner {

namespace {

// Unset, empty and relative values all come back as nullopt, so callers simply move on to their
// next choice. Absolute means a leading slash: "C:\Users" counts as relative. The empty test has
// to precede front(), which is undefined on an empty string.
std::optional<std::string> absolute_variable(const Environment& env, const char* name) {
  std::optional<std::string> value = env(name);
  if (value && !value->empty() && value->front() == '/') return value;
  return std::nullopt;
}

// The user's data directory: $XDG_DATA_HOME when absolute, else $HOME/.local/share. The
// profile itself is only ever found under an absolute HOME (an empty or relative one would
// put it wherever the command runs); the older-location check takes HOME as it is.
std::optional<std::string> user_data_base(const Environment& env, bool absolute_home) {
  if (std::optional<std::string> xdg = absolute_variable(env, "XDG_DATA_HOME")) return xdg;
  std::optional<std::string> home = absolute_home ? absolute_variable(env, "HOME") : env("HOME");
  if (home) return join_path(*home, ".local/share");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> local_data_folder(const Environment& env) {
  std::optional<std::string> base = absolute_variable(env, "LOCALAPPDATA");
  if (!base) base = user_data_base(env, true);
  if (!base) return std::nullopt;
  return join_path(*base, "Ferrowin");
}

Result<std::string, IoError> data_directory(const Environment& env) {
  std::optional<std::string> folder = local_data_folder(env);
  if (!folder)
    return err(IoError(IoErrorKind::NotFound, bilingual("Не найден каталог данных", "Data directory not found")));
  Status<IoError> legacy = check_legacy_profile(*folder, env);
  PLANNER_TRY(legacy);
  return *folder;
}

Status<IoError> check_legacy_profile(std::string_view new_directory, const Environment& env) {
  std::optional<std::string> base = user_data_base(env, false);
  if (!base) return Unit{};
  const std::string older = join_path(*base, "ferrowin");
  // Each name is judged alone, by existence and not by content. With both files in the older
  // folder and only workspace.json in the new one, the first pass continues and the second refuses
  // because of sync.json.
  for (std::string_view name : {kWorkspaceFileName, kSyncFileName}) {
    Result<bool, IoError> in_older = posix::path_exists(join_path(older, name));
    PLANNER_TRY(in_older);
    if (!in_older.value()) continue;
    Result<bool, IoError> in_new = posix::path_exists(join_path(new_directory, name));
    PLANNER_TRY(in_new);
    if (!in_new.value())
      return err(IoError(IoErrorKind::Other, "Existing profile at " + older +
                                                 ". Close Quenmark and copy the profile to " +
                                                 std::string(new_directory) + " before continuing."));
  }
  return Unit{};
}

Result<std::string, AnyError> workspace_file_path(const Environment& env) {
  Result<std::string, IoError> directory = data_directory(env);
  if (!directory.ok()) return err(AnyError(std::move(directory).error()));
  return join_path(directory.value(), kWorkspaceFileName);
}

Status<IoError> create_profile_directory(std::string_view path) {
  return posix::create_private_directories(std::string(path));
}

namespace {
// An owner started directly on the default directory is held to the same rule as a client
// that found it through data_directory.
Status<IoError> guard_default_directory(const ProfileDirectory& profile, const Environment& env) {
  std::optional<std::string> folder = local_data_folder(env);
  if (!folder) return Unit{};
  Result<bool, IoError> exists = posix::path_exists(*folder);
  PLANNER_TRY(exists);
  // The identity is read by opening the directory, so a missing default is ruled out first;
  // otherwise it would stop a profile elsewhere from being locked.
  if (!exists.value()) return Unit{};
  Result<ProfileDirectory, IoError> default_directory = profile_directory_identity(*folder);
  PLANNER_TRY(default_directory);
  // Compares device and inode, not path text, so another spelling of the default directory is
  // still recognised.
  if (default_directory->identity() != profile.identity()) return Unit{};
  return check_legacy_profile(profile.path(), env);
}
}  // namespace

Result<ProfileLock, AnyError> lock_profile(std::shared_ptr<const ProfileDirectory> profile, std::string_view file_name,
                                           const Environment& env) {
  // Runs before the lock file is opened, so a refused directory gets no lock file.
  Status<IoError> guard = guard_default_directory(*profile, env);
  if (!guard.ok()) return err(AnyError(std::move(guard).error()));
  Result<posix::UniqueFd, IoError> file = posix::open_lock_file(profile->fd(), with_extension(file_name, "lock"));
  if (!file.ok()) return err(AnyError(std::move(file).error()));
  Result<posix::TryLockOutcome, IoError> locked = posix::try_lock_exclusive(file->get());
  if (!locked.ok()) return err(AnyError(LockError::io(std::move(locked).error())));
  // A lock held elsewhere is a successful outcome of the try, not an IoError, so it needs its own
  // test after ok().
  if (locked.value() == posix::TryLockOutcome::HeldElsewhere) return err(AnyError(LockError::would_block()));
  std::string path = profile->file_path(file_name);
  return ProfileLock{std::move(path), std::move(profile), std::move(file).value()};
}

Result<StartLock, IoError> lock_start(const ProfileDirectory& profile) {
  Result<posix::UniqueFd, IoError> file = posix::open_lock_file(profile.fd(), std::string(kStartLockFileName));
  PLANNER_TRY(file);
  Status<IoError> locked = posix::lock_exclusive(file->get());
  PLANNER_TRY(locked);
  // Moving the descriptor out carries the lock past this return.
  return StartLock{std::move(file).value()};
}

}  // namespace planner

/*
 * Turns a profile's workspace file or a separate plan file into a validated plan, and writes plans
 * back over the profile's file or as new files. Each load opens a file and passes it to
 * read_validated_plan, which decodes through the codec and then validates. When load_profile or
 * open_profile finds no file, missing_workspace decides between a refusal and a new profile by
 * looking for sync history. open_profile creates the directory, takes the lock, loads the plan and
 * then reads the file again for a recovery record; that order keeps the workspace file untouched
 * until the lock is held.
 */
#include "profile/profile_loading.h"

#include "base/file_name.h"
#include "model/language.h"
#include "model/plan_validation.h"
#include "platform/file_system.h"

namespace planner {

namespace {

IoError sync_history_without_workspace() {
  return IoError(IoErrorKind::NotFound,
                 bilingual("Файл workspace.json отсутствует, но история синхронизации найдена. Восстановите "
                           "workspace.json из резервной копии и запустите приложение снова.",
                           "workspace.json is missing, but sync history exists. Restore workspace.json from a "
                           "backup and restart the app."));
}

// What a missing workspace file means: NotFound refusal when sync.json survived it,
// otherwise a new profile to be created by `create`.
Result<Plan, AnyError> missing_workspace(const ProfileDirectory& profile,
                                         const std::function<Status<AnyError>()>& create) {
  // A failed look for the history ends the load as well. Taking "unknown" for "absent" could start
  // an empty profile beside existing history.
  Result<bool, IoError> history = posix::exists_at(profile.fd(), std::string(kSyncFileName));
  if (!history.ok()) return err(AnyError(std::move(history).error()));
  if (history.value()) return err(AnyError(sync_history_without_workspace()));
  Status<AnyError> created = create();
  // The default plan is returned only once the file is written, so a caller never gets a new plan
  // that failed to reach the disk.
  PLANNER_TRY(created);
  return Plan{};
}

// A file read through the JSON engine's 8 KiB buffer that keeps the system's error of a
// failed read: the engine sees only its text, the caller gets the IoError unchanged.
class CheckedFileSource {
 public:
  // The callback holds `this`, so the object must stay at the address where it was built for as
  // long as source() is in use.
  explicit CheckedFileSource(int fd)
      : source_([this, fd](char* buffer, std::size_t capacity) -> Result<std::size_t, std::string> {
          Result<std::size_t, IoError> got = posix::read_some(fd, buffer, capacity);
          if (got.ok()) return got.value();
          failure_ = got.error();
          return err(failure_->text());
        }) {}
  json::ByteSource& source() { return source_; }

  // The decoder's result, or the read failure that ended the input early.
  template <typename T>
  Result<T, AnyError> checked(Result<T, AnyError> decoded) const {
    // The argument was decoded before this check runs, so a failure during decoding is already
    // recorded. It takes precedence over whatever the decoder returned, which may be a syntax
    // error caused by the input stopping early.
    if (failure_) return err(AnyError(*failure_));
    return decoded;
  }

 private:
  // Declared before source_, so it is constructed before the callback that assigns to it and
  // destroyed after it.
  std::optional<IoError> failure_;
  json::FileSource source_;
};

// Wraps the IoError without rewording it, so callers can still ask io_error() for its kind.
Status<AnyError> from_io(Status<IoError> status) {
  if (!status.ok()) return err(AnyError(std::move(status).error()));
  return Unit{};
}

// The returned writer refers to the plan and the codec without copying them, so both must outlive
// the write. The Plan{} that open_profile passes qualifies, because a temporary lives until the
// end of the full call expression.
DocumentWriter plan_writer(const Plan& plan, const ProfileDocumentCodec& codec) {
  return [&plan, &codec](BufferedFileWriter& out) { return codec.write_plan(plan, out); };
}

}  // namespace

Result<Plan, AnyError> read_validated_plan(posix::UniqueFd file, const ProfileDocumentCodec& codec) {
  CheckedFileSource file_source(file.get());
  Result<Plan, AnyError> plan = file_source.checked(codec.read_plan(file_source.source()));
  PLANNER_TRY(plan);
  Result<Plan, PlanError> validated = validate_plan(std::move(plan).value());
  // A validation failure keeps its text but becomes an InvalidData I/O error, while a decoding
  // failure above passes on as the codec gave it.
  if (!validated.ok()) return err(AnyError(IoError(IoErrorKind::InvalidData, validated.error().text())));
  return std::move(validated).value();
}

Result<Plan, AnyError> load_profile(const ProfileDirectory& profile, std::string_view name,
                                    const ProfileDocumentCodec& codec) {
  Result<posix::UniqueFd, IoError> file = posix::open_regular_file_for_reading_at(profile.fd(), std::string(name));
  if (file.ok()) return read_validated_plan(std::move(file).value(), codec);
  // Only a missing file may lead to creation. Any other failure can mean that a plan exists but
  // cannot be opened, and writing a new document would replace it.
  if (file.error().kind() != IoErrorKind::NotFound) return err(AnyError(std::move(file).error()));
  return missing_workspace(profile, [&] {
    return from_io(
        write_file_durably(profile, name, [&codec](BufferedFileWriter& out) { return codec.write_new_profile(out); }));
  });
}

Result<Plan, AnyError> read_plan_file(std::string_view path, const ProfileDocumentCodec& codec) {
  Result<posix::UniqueFd, IoError> file = posix::open_regular_file_for_reading(std::string(path));
  if (!file.ok()) return err(AnyError(std::move(file).error()));
  return read_validated_plan(std::move(file).value(), codec);
}

Result<Plan, AnyError> load_workspace_or_default(const ProfileDocumentCodec& codec, const Environment& env) {
  Result<std::string, AnyError> path = workspace_file_path(env);
  PLANNER_TRY(path);
  Result<posix::UniqueFd, IoError> file = posix::open_regular_file_for_reading(path.value());
  // This default exists in memory alone: no directory, file or lock is made, and sync.json is not
  // looked for.
  if (!file.ok() && file.error().kind() == IoErrorKind::NotFound) return Plan{};
  if (!file.ok()) return err(AnyError(std::move(file).error()));
  return read_validated_plan(std::move(file).value(), codec);
}

Result<std::pair<ProfileLock, Plan>, AnyError> open_profile(std::string_view workspace_path,
                                                            const ProfileDocumentCodec& codec, const Environment& env) {
  const std::string directory = parent_or_current(workspace_path);
  // Must come before the identity is read, since profile_directory_identity opens only a directory
  // that exists.
  Status<IoError> created = create_profile_directory(directory);
  if (!created.ok()) return err(AnyError(std::move(created).error()));
  Result<ProfileDirectory, IoError> opened = profile_directory_identity(directory);
  if (!opened.ok()) return err(AnyError(std::move(opened).error()));
  auto profile = std::make_shared<const ProfileDirectory>(std::move(opened).value());
  const std::string name(file_name_of(workspace_path));
  // A path ending in a slash, such as "profile/", leaves no name to lock or open.
  if (name.empty()) return err(AnyError::message("missing workspace name"));
  // The lock stays in this local until the final return moves it out, so each early return below
  // releases it through its destructor.
  Result<ProfileLock, AnyError> lock = lock_profile(profile, name, env);
  PLANNER_TRY(lock);

  // The file is looked for only with the lock held, so two processes opening a new profile do not
  // both find it missing and both create it.
  Result<Plan, AnyError> plan = [&]() -> Result<Plan, AnyError> {
    Result<posix::UniqueFd, IoError> file = posix::open_regular_file_for_reading_at(profile->fd(), name);
    if (file.ok()) return read_validated_plan(std::move(file).value(), codec);
    if (file.error().kind() != IoErrorKind::NotFound) return err(AnyError(std::move(file).error()));
    return missing_workspace(*profile, [&] { return write_plan_durably(*profile, name, Plan{}, codec); });
  }();
  PLANNER_TRY(plan);

  // The first descriptor was consumed by read_validated_plan, and a plan created just now never
  // had one, so the recovery check opens the file afresh and reads it from the start.
  Result<posix::UniqueFd, IoError> again = posix::open_regular_file_for_reading_at(profile->fd(), name);
  if (!again.ok()) return err(AnyError(std::move(again).error()));
  CheckedFileSource file_source(again->get());
  // Without checked(), a read that broke off before the record could pass for a document that has
  // none.
  Result<bool, AnyError> recovery = file_source.checked(codec.has_recovery_record(file_source.source()));
  PLANNER_TRY(recovery);
  if (recovery.value())
    return err(AnyError(IoError(IoErrorKind::Other,
                                "unfinished sync transaction; open this profile with the local owner to recover it")));
  return std::pair<ProfileLock, Plan>(std::move(lock).value(), std::move(plan).value());
}

Result<std::pair<ProfileLock, Plan>, AnyError> open_default_profile(const ProfileDocumentCodec& codec,
                                                                    const Environment& env) {
  Result<std::string, AnyError> path = workspace_file_path(env);
  PLANNER_TRY(path);
  return open_profile(path.value(), codec, env);
}

Status<AnyError> write_plan_durably(const ProfileDirectory& profile, std::string_view name, const Plan& plan,
                                    const ProfileDocumentCodec& codec) {
  return from_io(write_file_durably(profile, name, plan_writer(plan, codec)));
}

Status<AnyError> write_via_tempfile(std::string_view path, const Plan& plan, const ProfileDocumentCodec& codec) {
  return from_io(write_new_file(path, plan_writer(plan, codec)));
}

Status<AnyError> write_plan_copy(std::string_view path, const Plan& plan, const std::optional<ProfileIdentity>& profile,
                                 const ProfileDocumentCodec& codec) {
  if (!profile) return write_via_tempfile(path, plan, codec);
  // The folder is compared by identity and not by path text, so a path through a symbolic link to
  // the profile is caught too.
  return from_io(write_new_file_outside(path, plan_writer(plan, codec), *profile));
}

}  // namespace planner

/*
 * Writes documents to disk along two routes: replacing a named file through an already open
 * profile directory, or creating a new file in the folder a path leads to. The byte-string variant
 * wraps its bytes in a writer callback and joins the first route. Both new-file entry points share
 * one helper and differ only in whether they name a folder to refuse.
 */
#include "profile/durable_write.h"

#include "base/file_name.h"
#include "platform/file_identity.h"

namespace planner {

Status<IoError> write_file_durably(const ProfileDirectory& profile, std::string_view name, const DocumentWriter& write,
                                   const posix::SystemCalls& calls) {
  return posix::replace_durably(profile.fd(), name, write, calls);
}

Status<IoError> write_bytes_durably(const ProfileDirectory& profile, std::string_view name, std::string_view bytes,
                                    const posix::SystemCalls& calls) {
  return write_file_durably(profile, name, bytes_writer(bytes), calls);
}

namespace {

// Opens the target's folder, refusing the one named `refused`, and creates the file in it.
Status<IoError> create_in_folder(std::string_view target_path, const DocumentWriter& write,
                                 const std::optional<ProfileIdentity>& refused, const posix::SystemCalls& calls) {
  std::string_view name = file_name_of(target_path);
  if (name.empty()) return err(IoError(IoErrorKind::InvalidInput, "path names no file"));
  Result<posix::OpenedDirectory, IoError> directory = posix::open_directory(parent_or_current(target_path));
  PLANNER_TRY(directory);
  // The identity comes from the opened directory and the file is created through that same
  // descriptor, so renaming or relinking the path in between cannot make the check and the
  // creation see different folders.
  if (refused && ProfileIdentity::from_device_and_inode(directory->device, directory->inode) == *refused)
    return err(IoError(IoErrorKind::InvalidInput, std::string(kInsideProfileText)));
  return posix::create_new_file(directory->fd.get(), name, write, calls);
}

}  // namespace

Status<IoError> write_new_file(std::string_view target_path, const DocumentWriter& write,
                               const posix::SystemCalls& calls) {
  return create_in_folder(target_path, write, std::nullopt, calls);
}

Status<IoError> write_new_file_outside(std::string_view target_path, const DocumentWriter& write,
                                       const ProfileIdentity& refused, const posix::SystemCalls& calls) {
  return create_in_folder(target_path, write, refused, calls);
}

DocumentWriter bytes_writer(std::string_view bytes) {
  // The lambda keeps only the view, so the bytes must outlive every call of the returned writer.
  return [bytes](BufferedFileWriter& out) { return out.write(bytes); };
}

}  // namespace planner

/*
 * Writes files through the posix helpers, either replacing a file in the profile directory or
 * creating a new one at a path. The content comes from a DocumentWriter callback, and plain bytes
 * are wrapped in one.
 */
#include "local/profile/durable_write.h"

#include "base/file_name.h"
#include "local/posix/file_identity.h"

namespace planner {

Status<IoError> write_file_durably(const ProfileDirectory& profile, std::string_view name, const DocumentWriter& write,
                                   const posix::SystemCalls& calls) {
  return posix::replace_durably(profile.fd(), name, write, calls);
}

Status<IoError> write_bytes_durably(const ProfileDirectory& profile, std::string_view name, std::string_view bytes,
                                    const posix::SystemCalls& calls) {
  return write_file_durably(profile, name, bytes_writer(bytes), calls);
}

Status<IoError> write_new_file(std::string_view target_path, const DocumentWriter& write,
                               const posix::SystemCalls& calls) {
  std::string_view name = file_name_of(target_path);
  if (name.empty()) return err(IoError(IoErrorKind::InvalidInput, "path names no file"));
  Result<posix::OpenedDirectory, IoError> directory = posix::open_directory(parent_or_current(target_path));
  PLANNER_TRY(directory);
  // The directory result owns the descriptor and must live until this call returns, since get()
  // only lends it.
  return posix::create_new_file(directory->fd.get(), name, write, calls);
}

// The writer captures the view, not the bytes, so the caller must keep the bytes alive until the
// writer has run.
DocumentWriter bytes_writer(std::string_view bytes) {
  return [bytes](BufferedFileWriter& out) { return out.write(bytes); };
}

}  // namespace planner

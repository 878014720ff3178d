#pragma once
// Opening a directory and reading which file-system object it is.

#include <cstdint>
#include <string>

#include "base/result.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"

namespace planner::posix {

struct OpenedDirectory {
  UniqueFd fd;
  std::uint64_t device = 0;  // st_dev
  std::uint64_t inode = 0;   // st_ino
};

// Opens an existing directory (O_RDONLY | O_DIRECTORY | O_CLOEXEC) and reads its device and
// inode numbers. Errors: the system's (NotFound for a missing path or one that is not a
// directory).
Result<OpenedDirectory, IoError> open_directory(const std::string& path);

// Whether `path` still names the directory open as `fd`: false once that directory has been
// deleted, or `path` is gone or names another object. A check that cannot be made (no
// permission, say) answers true.
bool path_still_names_directory(const std::string& path, int fd);

// The current directory's path. Errors: the system's.
Result<std::string, IoError> current_directory();

}  // namespace planner::posix

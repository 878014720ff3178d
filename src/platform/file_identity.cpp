/*
 * Opens directories and identifies them by device and inode number, which a rename does not
 * change, so that a later check can tell whether a path still leads to the directory opened
 * before.
 */
#include "platform/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace planner::posix {

Result<OpenedDirectory, IoError> open_directory(const std::string& path) {
  OpenedDirectory opened;
  opened.fd.reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.fd.valid()) return err(IoError::from_os(errno));
  struct stat status {};
  if (::fstat(opened.fd.get(), &status) != 0) return err(IoError::from_os(errno));
  opened.device = static_cast<std::uint64_t>(status.st_dev);
  opened.inode = static_cast<std::uint64_t>(status.st_ino);
  return opened;
}

Result<std::string, IoError> current_directory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return err(IoError::from_os(errno));
    // ERANGE means the path and its terminating zero did not fit, so 4096 grows to 8192 and so on.
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

bool path_still_names_directory(const std::string& path, int fd) {
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return true;
  // A deleted directory stays open but has no links left.
  if (opened.st_nlink == 0) return false;
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return !(errno == ENOENT || errno == ENOTDIR);
  // Inode numbers are unique only within one device, so both must match.
  return named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace planner::posix

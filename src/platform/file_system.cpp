#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_identity.h"

namespace planner::posix {

namespace {
Result<bool, IoError> existence(int status_result) {
  if (status_result == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  return err(IoError::from_os(errno));
}

}  // namespace

Result<bool, IoError> path_exists(const std::string& path) {
  struct stat status {};
  return existence(::stat(path.c_str(), &status));
}

Result<bool, IoError> exists_at(int dir, const std::string& name) {
  struct stat status {};
  return existence(::fstatat(dir, name.c_str(), &status, 0));
}

Status<IoError> create_private_directories(const std::string& path) {
  // Each prefix that ends before a separator, then the whole path.
  for (std::size_t end = 1; end <= path.size(); ++end) {
    if (end != path.size() && path[end] != '/') continue;
    if (path[end - 1] == '/') continue;
    const std::string prefix = path.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    int code = errno;
    // An existing directory may also be reported as a refusal to create it.
    struct stat status {};
    if (::stat(prefix.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) continue;
    if (code == EEXIST) return err(IoError(IoErrorKind::NotADirectory, prefix + " is not a directory"));
    return err(IoError::from_os(code));
  }
  return Unit{};
}

Status<IoError> check_private_directory(int dir, const std::string& path) {
  struct stat info {};
  if (::fstat(dir, &info) != 0) return err(IoError::from_os(errno));
  if (info.st_uid != ::geteuid())
    return err(IoError(IoErrorKind::PermissionDenied, "profile directory " + path + " belongs to another user (uid " +
                                                          std::to_string(info.st_uid) + ")"));
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return err(IoError(IoErrorKind::PermissionDenied,
                       "profile directory " + path + " can be written by other users (mode " + mode + ")"));
  }
  return Unit{};
}

namespace {
// What a failed open found at `name`: a directory, or something that is no file (a socket,
// a link where none is followed); a link that leads nowhere is named with its target;
// anything else keeps the open's own error.
IoError open_failure_at(int dir, const std::string& name, int code) {
  if (code == EISDIR) return IoError(IoErrorKind::IsADirectory, name + " is a directory");
  if (code == ENXIO) return IoError(IoErrorKind::InvalidInput, name + " is not a regular file");
  struct stat link {};
  if ((code != ENOENT && code != ELOOP) || ::fstatat(dir, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISLNK(link.st_mode))
    return IoError::from_os(code);
  struct stat target_status {};
  if (code == ELOOP && (::fstatat(dir, name.c_str(), &target_status, 0) == 0 || errno != ENOENT))
    return IoError(IoErrorKind::InvalidInput, name + " is not a regular file");
  std::string target(4096, '\0');
  const ssize_t length = ::readlinkat(dir, name.c_str(), target.data(), target.size());
  target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return IoError(IoErrorKind::InvalidInput, name + " is a link to " + target + ", which does not exist");
}

// Opens `name` in `dir` with `flags` (besides close-on-exec and never waiting) and keeps
// it only when it is a regular file, whose later reads and writes wait again.
Result<UniqueFd, IoError> open_regular_file_at(int dir, const std::string& name, int flags) {
  const int fd = ::openat(dir, name.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return err(open_failure_at(dir, name, errno));
  UniqueFd file(fd);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return err(IoError::from_os(errno));
  if (S_ISDIR(info.st_mode)) return err(IoError(IoErrorKind::IsADirectory, name + " is a directory"));
  if (!S_ISREG(info.st_mode)) return err(IoError(IoErrorKind::InvalidInput, name + " is not a regular file"));
  // Reads of a regular file never wait anyway; later readers see an ordinary descriptor.
  const int status_flags = ::fcntl(file.get(), F_GETFL);
  if (status_flags < 0 || ::fcntl(file.get(), F_SETFL, status_flags & ~O_NONBLOCK) != 0)
    return err(IoError::from_os(errno));
  return file;
}
}  // namespace

Result<UniqueFd, IoError> open_regular_file_for_reading_at(int dir, const std::string& name) {
  return open_regular_file_at(dir, name, O_RDONLY);
}

Result<UniqueFd, IoError> open_or_create_regular_file_at(int dir, const std::string& name) {
  return open_regular_file_at(dir, name, O_RDWR | O_CREAT | O_NOFOLLOW);
}

Result<UniqueFd, IoError> open_regular_file_for_reading(const std::string& path) {
  return open_regular_file_for_reading_at(AT_FDCWD, path);
}

Result<std::size_t, IoError> read_some(int fd, char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return err(IoError::from_os(errno));
  }
}

Result<std::optional<std::string>, IoError> read_regular_file_if_exists(const std::string& path, std::size_t limit) {
  auto file = open_regular_file_for_reading(path);
  if (!file.ok()) {
    // Nothing under the path, or a link to nothing: the file is absent.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::optional<std::string>();
    return err(std::move(file).error());
  }
  std::string content(limit + 1, '\0');
  std::size_t count = 0;
  while (count < content.size()) {
    Result<std::size_t, IoError> got = read_some(file->get(), content.data() + count, content.size() - count);
    PLANNER_TRY(got);
    if (*got == 0) break;
    count += *got;
  }
  if (count > limit)
    return err(IoError(IoErrorKind::FileTooLarge, "file larger than " + std::to_string(limit) + " bytes"));
  content.resize(count);
  return std::optional<std::string>(std::move(content));
}

}  // namespace planner::posix

namespace planner {

Result<std::string, IoError> absolute_path(std::string_view path) {
  if (path.empty()) return err(IoError(IoErrorKind::InvalidInput, "cannot make an empty path absolute"));
  std::string joined;
  if (path.front() == '/') {
    joined = std::string(path);
  } else {
    Result<std::string, IoError> current = posix::current_directory();
    PLANNER_TRY(current);
    joined = std::move(current).value() + "/" + std::string(path);
  }
  std::string out;
  std::size_t at = 0;
  while (at < joined.size()) {
    std::size_t end = joined.find('/', at);
    if (end == std::string::npos) end = joined.size();
    std::string_view component(joined.data() + at, end - at);
    if (!component.empty() && component != ".") {
      out += '/';
      out += component;
    }
    at = end + 1;
  }
  return out.empty() ? std::string("/") : out;
}

}  // namespace planner

#pragma once
// Existence tests, directory creation and whole-file reads.

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"

namespace planner::posix {

// Whether something exists at `path` (links followed). A missing entry or a missing
// directory on the way is false; any other failure is the system's error.
Result<bool, IoError> path_exists(const std::string& path);
// The same for `name` inside the open directory `dir`.
Result<bool, IoError> exists_at(int dir, const std::string& name);

// Creates the directory and every missing parent, each with mode 0700; an existing
// directory is fine and keeps its mode. Errors: NotADirectory "PATH is not a directory"
// naming the first one on the way that is something else; the system's.
Status<IoError> create_private_directories(const std::string& path);

// Refuses the open directory `dir` (shown as `path`) unless it belongs to the current user
// and no one else may write to it (neither its group nor others). Errors: PermissionDenied
// naming the directory and what is wrong; the system's.
Status<IoError> check_private_directory(int dir, const std::string& path);

// Opens `name` inside `dir` (or the path itself, relative to the current directory) for
// reading, close-on-exec, when it is a regular file or a link to one. The open never waits:
// a named pipe without a writer or a device is refused at once. A link whose target is
// missing is not a missing file (it may point at a disk that is not mounted): it is refused
// naming the link and its target. Errors: IsADirectory "NAME is a directory", InvalidInput
// "NAME is not a regular file",
// InvalidInput "NAME is a link to TARGET, which does not exist"; the system's (NotFound when
// nothing at all is at the name).
Result<UniqueFd, IoError> open_regular_file_for_reading_at(int dir, const std::string& name);
Result<UniqueFd, IoError> open_regular_file_for_reading(const std::string& path);
// Opens `name` inside `dir` for reading and writing, created 0600 when nothing is there and
// never truncated, close-on-exec, when it is a regular file itself: never through a link.
// Errors: as open_regular_file_for_reading_at, a link to anything that exists being
// "NAME is not a regular file".
Result<UniqueFd, IoError> open_or_create_regular_file_at(int dir, const std::string& name);

// Reads at most `capacity` bytes, repeating a read interrupted by a signal; 0 at the end
// of the file. Errors: the system's.
Result<std::size_t, IoError> read_some(int fd, char* buffer, std::size_t capacity);

// The whole content of the regular file at `path`, read without waiting (a named pipe or a
// device is refused at once) and never more than one byte past `limit`; absent when nothing
// is found under the path (a link that leads nowhere included). Errors: InvalidInput "PATH is
// not a regular file"; FileTooLarge "file larger than LIMIT bytes"; the system's.
Result<std::optional<std::string>, IoError> read_regular_file_if_exists(const std::string& path, std::size_t limit);

}  // namespace planner::posix

namespace planner {

// The path made absolute against the current directory without touching the file system
// beyond asking for the current directory: repeated separators and "." components go,
// ".." stays (links are never resolved). Errors: InvalidInput for an empty path; the
// system's when the current directory cannot be read.
Result<std::string, IoError> absolute_path(std::string_view path);

}  // namespace planner

#pragma once
// Writing whole files beside their targets inside one open directory: the durable
// replacement of a profile file, and the creation of a new file that never replaces one.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/io_error.h"
#include "platform/system_calls.h"

namespace planner::posix {

// A 1 MiB buffer in front of a file descriptor, so that a large document reaches its file
// in few calls while the memory it takes stays small (a fresh buffer the size of the
// document costs more in page faults than the writes it saves). The first failure sticks:
// later writes do nothing and return it again.
class BufferedFileWriter {
 public:
  static constexpr std::size_t kChunkSize = 1024 * 1024;

  BufferedFileWriter(int fd, const SystemCalls& calls) : fd_(fd), calls_(calls) {}
  BufferedFileWriter(const BufferedFileWriter&) = delete;
  BufferedFileWriter& operator=(const BufferedFileWriter&) = delete;

  // Appends bytes, passing each full chunk on to the file.
  Status<IoError> write(std::string_view bytes);
  // Passes what the buffer holds on to the file.
  Status<IoError> flush();

 private:
  // Writes the bytes to the file (the first failure sticks) and reports WriteStep::Wrote.
  Status<IoError> pass_on(std::string_view bytes);
  Status<IoError> write_all(const char* data, std::size_t size);

  int fd_;
  const SystemCalls& calls_;
  std::string buffer_;
  std::optional<IoError> failure_;
};

// Writes a document's bytes; returns the writer's failure, or its own failure as an IoError.
using DocumentWriter = std::function<Status<IoError>(BufferedFileWriter&)>;

// The temporary name of a durable replacement: the target's name with its extension
// replaced by "json." and the 8 bytes as a little-endian number in 16 hex digits, then
// ".tmp" (workspace.json and 01..08 give workspace.json.0807060504030201.tmp).
std::string durable_temporary_name(std::string_view target_name, const std::array<std::uint8_t, 8>& random);

// Replaces `target_name` in the directory `dir` with the document: a new temporary file
// beside it (0600, created exclusively, under a name drawn once), written, synced and
// closed, renamed over the target, then the directory synced. Until the rename succeeds a
// failure removes the temporary file and leaves the target as it was. Errors: the random
// source's "unexpected situation" (Other); AlreadyExists when the drawn name exists; the
// system's error of the failing step; a failed directory sync after the rename is
// IoError::directory_sync_failed (the new content is in place).
Status<IoError> replace_durably(int dir, std::string_view target_name, const DocumentWriter& write,
                                const SystemCalls& calls = system_calls());

// Creates `target_name` in `dir` with the document, never replacing anything: written into
// a new temporary file ".tmp" and 6 random letters or digits, synced, closed, then moved
// to the target name only if nothing has that name (renameat2 without replacement, or a
// hard link where the file system refuses that). Errors: AlreadyExists when the target
// exists; the system's error of the failing step. A failure removes the temporary file.
Status<IoError> create_new_file(int dir, std::string_view target_name, const DocumentWriter& write,
                                const SystemCalls& calls = system_calls());

// Replaces the file at `target_path` (in its folder, or the current one) with the
// document, so that a failure never leaves it cut short: a new temporary file ".tmp" and 6
// random letters or digits beside it, with the mode of the file it replaces (0666 less the
// umask for a new one), written, synced, closed and renamed over it. A symbolic link is
// followed: the file it names is replaced. A target that is neither absent nor a regular
// file (a device, a pipe) cannot be renamed over and holds nothing a failure could cut
// short: it is written as it stands. Errors: InvalidInput when the path names no file; the
// system's error of the failing step, after which the temporary file is gone and the
// target is as it was.
Status<IoError> replace_file_at(const std::string& target_path, const DocumentWriter& write,
                                const SystemCalls& calls = system_calls());

}  // namespace planner::posix

/*
 * Three ways of putting a whole document in a file share one path: a new temporary file is opened
 * beside the target, write_and_close lets the caller's writer fill it through a
 * BufferedFileWriter, and a rename or link then gives it the target's name. The data is synced
 * before the name moves, so that the target's name does not come to stand for content that is
 * still only in memory. A failure before that move removes the temporary file. SystemCalls carries
 * the calls that change files, and its reached hook is told of steps once they have succeeded.
 */
#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/file_name.h"
#include "platform/file_identity.h"
#include "platform/random_bytes.h"

namespace planner::posix {

namespace {

// O_EXCL makes the open fail with EEXIST when the name is taken, even by a symbolic link, so a
// document never lands in a file that was already there.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
constexpr unsigned kPrivateFileMode = 0600;

// Writes the document into the new file `fd`, syncs it and closes it; the descriptor is
// closed whatever happens.
Status<IoError> write_and_close(int fd, const DocumentWriter& write, const SystemCalls& calls) {
  // The lambda catches the early returns, so that the close below is reached whether the document,
  // the flush or the sync failed.
  Status<IoError> written = [&]() -> Status<IoError> {
    BufferedFileWriter writer(fd, calls);
    Status<IoError> document = write(writer);
    PLANNER_TRY(document);
    // The document usually ends with a partly filled buffer, which the writer does not pass on by
    // itself; this has to come before the sync.
    Status<IoError> flushed = writer.flush();
    PLANNER_TRY(flushed);
    if (calls.fsync(fd) != 0) return err(IoError::from_os(errno));
    calls.reached(WriteStep::FileSynced);
    return Unit{};
  }();
  int closed = calls.close(fd);
  // Kept at once, because later calls may change errno. A failed write is reported ahead of a
  // failed close, being the earlier cause.
  int close_errno = errno;
  PLANNER_TRY(written);
  if (closed != 0) return err(IoError::from_os(close_errno));
  calls.reached(WriteStep::Closed);
  return Unit{};
}

// The result of the removal is ignored and errno is put back, so that cleaning up does not hide
// the error that led to it.
void remove_quietly(int dir, const std::string& name, const SystemCalls& calls) {
  int saved = errno;
  calls.unlinkat(dir, name.c_str());
  errno = saved;
}

// The bytes 0, 26, 52, 61, 62 and 255 give ".tmpAa09AH": 62 starts again at A, and 255 leaves 7,
// which is H.
std::string copy_temporary_name(const std::array<std::uint8_t, 6>& random) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".tmp";
  // 62 letters and digits; 256 is not a multiple of 62, the slight bias does not matter for a name.
  for (std::uint8_t byte : random) name += kAlphabet[byte % 62];
  return name;
}

// Creates a new file ".tmp" and 6 random letters or digits in `dir`, drawing the name again
// while it collides; its descriptor, and its name in `name`.
Result<int, IoError> open_temporary_file(int dir, unsigned mode, std::string& name, const SystemCalls& calls) {
  // A directory that makes this many names collide is not one a file should be created in.
  constexpr int kNameAttempts = 64;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::array<std::uint8_t, 6> random{};
    if (!calls.random_bytes(random).ok()) return err(io_error_from_random());
    name = copy_temporary_name(random);
    const int fd = calls.openat(dir, name.c_str(), kNewFileFlags, mode);
    if (fd >= 0) {
      calls.reached(WriteStep::Created);
      return fd;
    }
    // Only a collision is worth another draw; other errors do not come from the name drawn.
    if (errno != EEXIST) return err(IoError::from_os(errno));
  }
  return err(IoError::from_os(EEXIST));
}

// The file a symbolic link leads to, or the path itself when it is no link. Errors: the
// system's (NotFound for a link that leads nowhere).
Result<std::string, IoError> followed_link(const std::string& path) {
  struct stat link {};
  // A path that lstat cannot read is also returned as it stands, which lets a file that does not
  // exist yet be created there.
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  struct Freer {
    void operator()(char* text) const { std::free(text); }
  };
  // Given a null buffer, realpath allocates the text with malloc, so it has to be released with
  // free.
  const std::unique_ptr<char, Freer> real(::realpath(path.c_str(), nullptr));
  if (!real) return err(IoError::from_os(errno));
  return std::string(real.get());
}

// Writes the document into a file that is not renamed over (a device, a pipe), without a
// sync, which such files do not take.
Status<IoError> write_in_place(int dir, const std::string& name, const DocumentWriter& write,
                               const SystemCalls& calls) {
  // Without O_CREAT, a target that has vanished since it was looked up gives an error instead of a
  // new file.
  const int fd = calls.openat(dir, name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
  if (fd < 0) return err(IoError::from_os(errno));
  Status<IoError> written = [&]() -> Status<IoError> {
    BufferedFileWriter writer(fd, calls);
    Status<IoError> document = write(writer);
    PLANNER_TRY(document);
    return writer.flush();
  }();
  const int closed = calls.close(fd);
  const int close_errno = errno;
  PLANNER_TRY(written);
  if (closed != 0) return err(IoError::from_os(close_errno));
  return Unit{};
}

}  // namespace

Status<IoError> BufferedFileWriter::write(std::string_view bytes) {
  // After a failure the file may hold only part of a chunk, and more bytes would follow a gap.
  if (failure_) return err(*failure_);
  if (buffer_.capacity() < kChunkSize) buffer_.reserve(kChunkSize);
  // Bytes that fill whole chunks by themselves go to the file as they stand, without a copy.
  if (buffer_.empty()) {
    // Skipping the buffer is right only while it is empty, or these bytes would overtake older
    // ones. A first write of 2.5 MiB passes on two chunks here and leaves 0.5 MiB for the loop
    // below.
    while (bytes.size() >= kChunkSize) {
      Status<IoError> passed = pass_on(bytes.substr(0, kChunkSize));
      if (!passed.ok()) return passed;
      bytes.remove_prefix(kChunkSize);
    }
  }
  while (!bytes.empty()) {
    // The buffer is flushed as soon as it is full, so there is room for at least one byte here and
    // the loop moves on.
    const std::size_t take = std::min(bytes.size(), kChunkSize - buffer_.size());
    buffer_.append(bytes.data(), take);
    bytes.remove_prefix(take);
    if (buffer_.size() == kChunkSize) {
      Status<IoError> flushed = flush();
      PLANNER_TRY(flushed);
    }
  }
  return Unit{};
}

Status<IoError> BufferedFileWriter::flush() {
  if (failure_) return err(*failure_);
  if (buffer_.empty()) return Unit{};
  Status<IoError> passed = pass_on(buffer_);
  // Cleared after a failure too; failure_ then keeps later calls from reaching the file.
  buffer_.clear();
  return passed;
}

Status<IoError> BufferedFileWriter::pass_on(std::string_view bytes) {
  Status<IoError> written = write_all(bytes.data(), bytes.size());
  if (!written.ok()) {
    failure_ = written.error();
    return written;
  }
  // Reported once for each chunk or remainder, however many system calls write_all needed.
  calls_.reached(WriteStep::Wrote);
  return Unit{};
}

Status<IoError> BufferedFileWriter::write_all(const char* data, std::size_t size) {
  while (size > 0) {
    long done = calls_.write(fd_, data, size);
    if (done < 0) {
      // Interrupted before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return err(IoError::from_os(errno));
    }
    // Going on after a write that took nothing could loop forever.
    if (done == 0) return err(IoError(IoErrorKind::WriteZero, "failed to write whole buffer"));
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return Unit{};
}

std::string durable_temporary_name(std::string_view target_name, const std::array<std::uint8_t, 8>& random) {
  std::uint64_t number = 0;
  // Running from the last byte down shifts the last one to the top and leaves the first one
  // lowest.
  for (std::size_t i = random.size(); i-- > 0;) number = (number << 8) | random[i];
  // 16 digits and the terminating zero; %016llx keeps leading zeros, so the name's length does not
  // depend on the number.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
  return with_extension(target_name, std::string("json.") + digits + ".tmp");
}

Status<IoError> replace_durably(int dir, std::string_view target_name, const DocumentWriter& write,
                                const SystemCalls& calls) {
  std::array<std::uint8_t, 8> random{};
  if (!calls.random_bytes(random).ok()) return err(io_error_from_random());
  const std::string temporary = durable_temporary_name(target_name, random);
  const std::string target(target_name);

  int fd = calls.openat(dir, temporary.c_str(), kNewFileFlags, kPrivateFileMode);
  if (fd < 0) return err(IoError::from_os(errno));
  calls.reached(WriteStep::Created);

  Status<IoError> written = write_and_close(fd, write, calls);
  // The descriptor is already closed here, so only the name is left to remove.
  if (!written.ok()) {
    remove_quietly(dir, temporary, calls);
    return written;
  }
  if (calls.renameat(dir, temporary.c_str(), target.c_str()) != 0) {
    IoError error = IoError::from_os(errno);
    remove_quietly(dir, temporary, calls);
    return err(std::move(error));
  }
  calls.reached(WriteStep::Renamed);
  // The rename itself is an entry in the directory and may not outlast a power failure until that
  // is synced. The temporary name is gone by now, so there is nothing to remove.
  if (calls.fsync(dir) != 0) return err(IoError::directory_sync_failed(errno));
  calls.reached(WriteStep::DirectorySynced);
  return Unit{};
}

Status<IoError> create_new_file(int dir, std::string_view target_name, const DocumentWriter& write,
                                const SystemCalls& calls) {
  std::string temporary;
  const Result<int, IoError> opened = open_temporary_file(dir, kPrivateFileMode, temporary, calls);
  PLANNER_TRY(opened);
  const int fd = *opened;

  Status<IoError> written = write_and_close(fd, write, calls);
  if (!written.ok()) {
    remove_quietly(dir, temporary, calls);
    return written;
  }
  const std::string target(target_name);
  // Check and move are one step in the kernel, so a file created at the target name in the
  // meantime is not overwritten.
  if (calls.renameat_noreplace(dir, temporary.c_str(), target.c_str()) != 0) {
    int code = errno;
    // Some file systems do not know the flag; a hard link fails the same way on an existing name.
    if (code == EINVAL || code == ENOSYS || code == EOPNOTSUPP) {
      // A link gives the file a second name, so the temporary one is removed after success as well
      // as after failure. Zero stands for success in code.
      code = calls.linkat(dir, temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
      remove_quietly(dir, temporary, calls);
      if (code == 0) {
        calls.reached(WriteStep::Renamed);
        return Unit{};
      }
    } else {
      remove_quietly(dir, temporary, calls);
    }
    return err(IoError::from_os(code));
  }
  calls.reached(WriteStep::Renamed);
  return Unit{};
}

Status<IoError> replace_file_at(const std::string& target_path, const DocumentWriter& write, const SystemCalls& calls) {
  if (file_name_of(target_path).empty()) return err(IoError(IoErrorKind::InvalidInput, "path names no file"));
  const Result<std::string, IoError> target = followed_link(target_path);
  // Links are resolved before the folder is opened: the temporary file has to lie beside the real
  // file, since a rename cannot cross file systems and would replace the link itself.
  PLANNER_TRY(target);
  const std::string name(file_name_of(*target));
  Result<OpenedDirectory, IoError> directory = open_directory(parent_or_current(*target));
  PLANNER_TRY(directory);
  // Borrowed from directory, which keeps it open until the function returns.
  const int dir = directory->fd.get();

  unsigned mode = 0666;
  struct stat existing {};
  if (::fstatat(dir, name.c_str(), &existing, 0) == 0) {
    if (!S_ISREG(existing.st_mode)) return write_in_place(dir, name, write, calls);
    // st_mode also holds the file type; the mask leaves the permission bits, so 0100640 gives
    // 0640.
    mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    return err(IoError::from_os(errno));
  }

  std::string temporary;
  const Result<int, IoError> opened = open_temporary_file(dir, mode, temporary, calls);
  PLANNER_TRY(opened);
  Status<IoError> written = write_and_close(*opened, write, calls);
  // A failed rename is stored in written so that it shares the cleanup below; the rename is not
  // tried on an incomplete file.
  if (written.ok() && calls.renameat(dir, temporary.c_str(), name.c_str()) != 0) written = err(IoError::from_os(errno));
  if (!written.ok()) {
    remove_quietly(dir, temporary, calls);
    return written;
  }
  calls.reached(WriteStep::Renamed);
  return Unit{};
}

}  // namespace planner::posix

#pragma once
// The system calls through which profile files are created, written and moved. The
// writers take them as an object so that a test can make one step fail or stop the
// process at a chosen step; the library itself only ever uses system_calls().
//
// Each call behaves like the system call of the same name: -1 (or a negative count)
// with errno set on failure.

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/result.h"
#include "platform/io_error.h"

namespace planner::posix {

// The points a file write passes, in order.
enum class WriteStep {
  Created,     // the temporary file exists, empty
  Wrote,       // the buffered bytes (the document, or one chunk of it) reached the temporary file
  FileSynced,  // the temporary file is on the disk
  Closed,      // the temporary file is closed, not yet moved
  Renamed,     // the new file is in place
  DirectorySynced,
};

class SystemCalls {
 public:
  virtual ~SystemCalls() = default;

  virtual int openat(int dir, const char* name, int flags, unsigned mode) const;
  virtual long write(int fd, const void* data, std::size_t size) const;
  virtual int fsync(int fd) const;
  virtual int close(int fd) const;
  virtual int renameat(int dir, const char* from, const char* to) const;
  // renameat2 with RENAME_NOREPLACE.
  virtual int renameat_noreplace(int dir, const char* from, const char* to) const;
  virtual int linkat(int dir, const char* from, const char* to) const;
  virtual int unlinkat(int dir, const char* name) const;
  virtual Status<IoError> random_bytes(std::span<std::uint8_t> out) const;
  // Told each step a write has passed; does nothing here.
  virtual void reached(WriteStep step) const;
};

// The real system calls.
const SystemCalls& system_calls();

}  // namespace planner::posix

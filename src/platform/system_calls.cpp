/*
 * Forwards each call to the operating system and hands back its result and errno untouched, so
 * retrying and turning errno into an IoError are left to the caller.
 */
#include "platform/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/random_bytes.h"

namespace planner::posix {

int SystemCalls::openat(int dir, const char* name, int flags, unsigned mode) const {
  return ::openat(dir, name, flags, static_cast<mode_t>(mode));
}

long SystemCalls::write(int fd, const void* data, std::size_t size) const { return ::write(fd, data, size); }

int SystemCalls::fsync(int fd) const { return ::fsync(fd); }

int SystemCalls::close(int fd) const { return ::close(fd); }

// Both names are looked up in the one open directory `dir`, so a rename never leaves that
// directory.
int SystemCalls::renameat(int dir, const char* from, const char* to) const { return ::renameat(dir, from, dir, to); }

int SystemCalls::renameat_noreplace(int dir, const char* from, const char* to) const {
  return ::renameat2(dir, from, dir, to, RENAME_NOREPLACE);
}

int SystemCalls::linkat(int dir, const char* from, const char* to) const { return ::linkat(dir, from, dir, to, 0); }

int SystemCalls::unlinkat(int dir, const char* name) const { return ::unlinkat(dir, name, 0); }

Status<IoError> SystemCalls::random_bytes(std::span<std::uint8_t> out) const { return system_random_bytes(out); }

void SystemCalls::reached(WriteStep) const {}

const SystemCalls& system_calls() {
  // Built on first use, which C++ makes safe when several threads arrive at once. Sharing one
  // object works because the class holds no state.
  static const SystemCalls calls;
  return calls;
}

}  // namespace planner::posix

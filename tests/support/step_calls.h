#pragma once
// Test helper: system calls that stop at a chosen call that changes a file.

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/system_calls.h"

namespace planner::testing {

// Counts the calls that change files and acts on the chosen one (1-based) instead of
// making it: ends the process at once, as a crash would, or fails the call with EIO.
class StepCalls final : public posix::SystemCalls {
 public:
  enum class Action { Exit, Fail };
  // The status the process ends with at the chosen call.
  static constexpr int kExitCode = 86;

  StepCalls(int stop_at, Action action) : stop_at_(stop_at), action_(action) {}

  int openat(int dir, const char* name, int flags, unsigned mode) const override {
    return stop() ? -1 : SystemCalls::openat(dir, name, flags, mode);
  }
  long write(int fd, const void* data, std::size_t size) const override {
    return stop() ? -1 : SystemCalls::write(fd, data, size);
  }
  int fsync(int fd) const override { return stop() ? -1 : SystemCalls::fsync(fd); }
  int close(int fd) const override {
    if (!stop()) return SystemCalls::close(fd);
    SystemCalls::close(fd);  // a failed close still releases the descriptor
    errno = EIO;
    return -1;
  }
  int renameat(int dir, const char* from, const char* to) const override {
    return stop() ? -1 : SystemCalls::renameat(dir, from, to);
  }
  int renameat_noreplace(int dir, const char* from, const char* to) const override {
    return stop() ? -1 : SystemCalls::renameat_noreplace(dir, from, to);
  }
  int linkat(int dir, const char* from, const char* to) const override {
    return stop() ? -1 : SystemCalls::linkat(dir, from, to);
  }
  int unlinkat(int dir, const char* name) const override { return stop() ? -1 : SystemCalls::unlinkat(dir, name); }

  bool reached_stop() const { return taken_ >= stop_at_; }

 private:
  bool stop() const {
    if (++taken_ != stop_at_) return false;
    if (action_ == Action::Exit) ::_exit(kExitCode);
    errno = EIO;
    return true;
  }

  int stop_at_;
  Action action_;
  mutable int taken_ = 0;
};

}  // namespace planner::testing

#pragma once
// Tests: a started program, killed when the test ends however it ends.

#include <signal.h>

#include "tests/support/owner_processes.h"

namespace planner::workspace::testing {

class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    planner::testing::wait_for_exit(pid_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

}  // namespace planner::workspace::testing

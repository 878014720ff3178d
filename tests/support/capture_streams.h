#pragma once
// For tests: runs code in this process with standard output sent to a chosen file and
// standard error captured.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/support/temporary_directory.h"

namespace planner::testing {

// Runs `f` (returning an int) with standard output on `out_path` (such as /dev/full) and
// standard error in a file of `scratch`; gives f's result and what went to standard error.
template <typename F>
std::pair<int, std::string> with_streams(const std::string& out_path, const TemporaryDirectory& scratch, F&& f) {
  const std::string err_path = scratch.file("stderr");
  std::fflush(nullptr);
  const int saved_out = ::dup(STDOUT_FILENO);
  const int saved_err = ::dup(STDERR_FILENO);
  const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(out_fd, STDOUT_FILENO);
  ::dup2(err_fd, STDERR_FILENO);
  const int status = f();
  ::dup2(saved_out, STDOUT_FILENO);
  ::dup2(saved_err, STDERR_FILENO);
  for (int fd : {saved_out, saved_err, out_fd, err_fd}) ::close(fd);
  return {status, read_file(err_path)};
}

}  // namespace planner::testing

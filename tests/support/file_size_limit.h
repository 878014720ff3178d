#pragma once
// A full disk without root: work run in a child process whose files may not grow past a
// limit (RLIMIT_FSIZE), where a write past it fails with EFBIG ("File too large") instead of
// raising SIGXFSZ.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace planner::testing {

// Runs `work` in a forked child under the limit and returns the status it exits with, or
// -1 when it could not run or did not exit normally. The child only runs `work`: keep it
// to what is safe in a child of a process whose other threads have ended.
inline int exit_status_under_file_size_limit(rlim_t bytes, const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
    ::_exit(work());
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace planner::testing

#pragma once
// Starting a detached child process that outlives its starter.

#include <sys/types.h>

#include <string>
#include <vector>

#include "base/result.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"

namespace planner::posix {

struct DetachedChild {
  pid_t pid = -1;
  // The read end of a pipe that is the child's standard output.
  UniqueFd stdout_read;
};

// Starts `executable` (an absolute path; no search of PATH, no shell) with `arguments` in a
// session of its own, standard input and error on /dev/null, standard output on a fresh
// pipe, and no other descriptor. The child is reaped in the background when it exits, so
// none is left as a zombie; the caller never waits for it.
// `shown_name` becomes the child's argv[0] (what `ps` shows) when given; else `executable`.
Result<DetachedChild, IoError> spawn_detached_with_stdout_pipe(const std::string& executable,
                                                               const std::vector<std::string>& arguments,
                                                               const std::string& shown_name = {});

// Runs `executable` (searched on PATH when it has no slash) with `arguments`, every standard
// stream on /dev/null and no other descriptor, and waits for it. Returns the exit status
// (-1 when it did not exit normally).
Result<int, IoError> run_quietly_and_wait(const std::string& executable, const std::vector<std::string>& arguments);

// Runs `executable` (no search of PATH, no shell) with `arguments` and this process's
// standard streams and environment, no other descriptor, and waits for it. Returns the exit
// status (-1 when it did not exit normally); the error when it could not be started.
Result<int, IoError> run_and_wait(const std::string& executable, const std::vector<std::string>& arguments);

// Starts `executable` (no search of PATH, no shell) with `arguments` in a session of its own,
// with this process's standard streams and no other descriptor, and does not wait for it.
Status<IoError> spawn_in_new_session(const std::string& executable, const std::vector<std::string>& arguments);

// Replaces this process with `executable` (no search of PATH, no shell) and `arguments`,
// `shown_name` as argv[0]; the process keeps its id and its open descriptors but those
// marked close-on-exec. Returns only on failure, with the system's error.
IoError replace_process(const std::string& executable, const std::vector<std::string>& arguments,
                        const std::string& shown_name);

// The absolute path of the running executable.
Result<std::string, IoError> current_executable_path();

}  // namespace planner::posix

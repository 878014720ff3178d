#pragma once
// Test helpers for real owner processes: the owner_host tool, starting programs with a
// chosen environment and output file, waiting with generous deadlines, and killing the
// owners a test started (owners never stop by themselves).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_environment.h"
#include "tests/support/process_scan.h"
#include "tests/support/run_program.h"
#include "tests/support/temporary_directory.h"

namespace planner::testing {

// The owner_host tool, built beside the tests.
inline std::string owner_host_binary() { return built_program_path("owner_host"); }

// Polls `done` every 20 ms until it holds or `limit` has passed; returns its last answer.
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Starts `program` with `args`, the test's environment changed by `env` (an empty value
// removes a variable), standard input on /dev/null, standard output into `stdout_path` and
// standard error into `stderr_path` (/dev/null when empty), nothing else open. Returns the child's pid, or -1.
inline pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& stdout_path, const std::map<std::string, std::string>& env = {},
                           const std::string& stderr_path = {}) {
  std::vector<std::string> env_texts = environment_with(env);
  std::vector<char*> env_pointers = exec_pointers(env_texts);
  std::vector<std::string> argv_texts{program};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv_pointers = exec_pointers(argv_texts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string err_path = stderr_path.empty() ? "/dev/null" : stderr_path;
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Nothing the test process holds leaks into the child.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv_pointers.data(), env_pointers.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to `limit` for the child to exit; its exit status, or -1 (still running or
// killed by a signal).
inline int wait_for_exit(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  int status = 0;
  int result = -1;
  eventually(
      [&] {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
          result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
          return true;
        }
        return done < 0;
      },
      limit);
  return result;
}

// Whether the process still runs (a zombie does not count).
inline bool process_alive(pid_t pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return false;
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// The pids of live owner processes whose command line names `profile`.
inline std::set<pid_t> owners_of(const std::string& profile) {
  std::set<pid_t> found;
  for (pid_t pid : running_process_ids()) {
    std::string cmdline = read_file("/proc/" + std::to_string(pid) + "/cmdline");
    for (char& c : cmdline)
      if (c == '\0') c = ' ';
    if (cmdline.find("--local-owner " + profile + " ") == std::string::npos) continue;
    if (process_alive(pid)) found.insert(pid);
  }
  return found;
}

// Kills every owner of the profile at the end of a test, and waits until they are gone.
class OwnerReaper {
 public:
  explicit OwnerReaper(std::string profile) : profile_(std::move(profile)) {}
  ~OwnerReaper() { kill_all(); }
  OwnerReaper(const OwnerReaper&) = delete;
  OwnerReaper& operator=(const OwnerReaper&) = delete;

  void kill_all() const {
    for (pid_t pid : owners_of(profile_)) ::kill(pid, SIGKILL);
    eventually([&] { return owners_of(profile_).empty(); });
  }

 private:
  std::string profile_;
};

}  // namespace planner::testing

#pragma once
// Test helpers for real owner processes: the owner_host tool, waiting with generous
// deadlines, and finding and stopping the owners a test started (an owner outlives the
// client that started it and never stops by itself).

#include <signal.h>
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

#include "tests/support/process_scan.h"
#include "tests/support/run_program.h"
#include "tests/support/temporary_directory.h"

namespace planner::testing {

// The owner_host tool, built beside the tests.
inline std::string owner_host_binary() { return built_program_path("owner_host"); }

// Whether this build runs under AddressSanitizer, whose shadow memory a limit on the
// address space (ulimit -v) leaves no room for.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif

// The arguments of /bin/sh that run `program` with `args` under the shell's `ulimit`
// settings, one option each (for example {"-n 40"}), for start_program.
inline std::vector<std::string> under_ulimit(const std::vector<std::string>& limits, const std::string& program,
                                             const std::vector<std::string>& args) {
  std::string script;
  for (const std::string& limit : limits) script += "ulimit " + limit + " && ";
  std::vector<std::string> line{"-c", script + "exec \"$0\" \"$@\"", program};
  line.insert(line.end(), args.begin(), args.end());
  return line;
}

// Polls `done` every 20 ms until it holds or `limit` has passed; returns its last answer.
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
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

// The arguments a process was started with, or nothing when it is gone or unreadable.
inline std::vector<std::string> process_arguments(pid_t pid) {
  const std::string cmdline = read_file("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> args;
  for (std::size_t start = 0; start < cmdline.size();) {
    const std::size_t end = cmdline.find('\0', start);
    args.push_back(cmdline.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return args;
}

// The pids of live owner processes whose command line names `profile`.
inline std::set<pid_t> owners_of(const std::string& profile) {
  std::set<pid_t> found;
  for (pid_t pid : running_process_ids()) {
    const std::vector<std::string> args = process_arguments(pid);
    bool names_profile = false;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == "--local-owner" && args[i + 1] == profile) names_profile = true;
    if (names_profile && process_alive(pid)) found.insert(pid);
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

// The live processes started as `PROGRAM --local-owner DIR` with DIR inside `root`.
inline std::vector<pid_t> owners_under(const std::filesystem::path& root) {
  const std::string prefix = root.string() + "/";
  std::vector<pid_t> found;
  for (pid_t pid : running_process_ids()) {
    const std::vector<std::string> args = process_arguments(pid);
    if (args.size() != 3 || args[1] != "--local-owner" || !args[2].starts_with(prefix)) continue;
    if (process_alive(pid)) found.push_back(pid);
  }
  return found;
}

// Ends every owner under `root`: SIGTERM, then SIGKILL for one still running after 5 s.
inline void stop_owners_under(const std::filesystem::path& root) {
  const std::vector<pid_t> owners = owners_under(root);
  for (pid_t pid : owners) ::kill(pid, SIGTERM);
  for (pid_t pid : owners) {
    if (!eventually([&] { return !process_alive(pid); }, std::chrono::seconds(5))) ::kill(pid, SIGKILL);
    eventually([&] { return !process_alive(pid); }, std::chrono::hours(1));
  }
}

}  // namespace planner::testing

#pragma once
// For tests: finds and stops the owner processes that quenmark started for profiles under a
// test's directory. An owner outlives the client that started it, so a test that lets one
// start must stop it.

#include <sys/types.h>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process_scan.h"

namespace planner::cli::testing {

// The arguments of a process, or nothing when it is gone or unreadable.
inline std::vector<std::string> process_arguments(const std::filesystem::path& proc_entry) {
  std::ifstream in(proc_entry / "cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(in, arg, '\0')) args.push_back(arg);
  return args;
}

// Whether the process has ended (gone, or a zombie no one has reaped yet).
inline bool process_ended(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return true;
  const auto close = stat.rfind(')');
  return close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
}

// The live processes started as `PROGRAM --local-owner DIR` with DIR inside `root`.
inline std::vector<pid_t> owners_under(const std::filesystem::path& root) {
  const std::string prefix = root.string() + "/";
  std::vector<pid_t> found;
  for (pid_t pid : planner::testing::running_process_ids()) {
    const std::vector<std::string> args = process_arguments("/proc/" + std::to_string(pid));
    if (args.size() != 3 || args[1] != "--local-owner" || !args[2].starts_with(prefix)) continue;
    if (!process_ended(pid)) found.push_back(pid);
  }
  return found;
}

// Ends every owner under `root`: SIGTERM, then SIGKILL for one still running after 5 s.
inline void stop_owners_under(const std::filesystem::path& root) {
  const std::vector<pid_t> owners = owners_under(root);
  for (pid_t pid : owners) ::kill(pid, SIGTERM);
  for (pid_t pid : owners) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!process_ended(pid) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!process_ended(pid)) ::kill(pid, SIGKILL);
    while (!process_ended(pid)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace planner::cli::testing

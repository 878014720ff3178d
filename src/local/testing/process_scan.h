#pragma once
// For tests: the ids of the processes that exist now, and the files /proc keeps for each.
// Processes come and go while these are read: a scan that fails is simply done again, and
// a process that vanishes while its files are read counts as gone.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <istream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace planner::testing {

inline std::vector<pid_t> running_process_ids() {
  for (;;) {
    std::vector<pid_t> ids;
    std::error_code error;
    std::filesystem::directory_iterator entries("/proc", error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
      const std::string name = entries->path().filename().string();
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      ids.push_back(static_cast<pid_t>(std::stol(name)));
    }
    if (!error) return ids;
  }
}

// The rest of `in`, an open /proc file; empty when its process ended before or while it
// was read. (Reading the file of a process that has ended fails with ESRCH, which the
// stream's buffer reports by throwing.)
inline std::string read_process_stream(std::istream& in) {
  try {
    std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (!in.bad()) return bytes;
  } catch (const std::ios_base::failure&) {
  }
  return {};
}

// The bytes of /proc/PID/NAME ("stat", "cmdline"); empty when the process is gone.
inline std::string read_process_file(pid_t pid, std::string_view name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + std::string(name), std::ios::binary);
  return read_process_stream(in);
}

// Whether the process has ended: gone, or a zombie that no one has reaped yet.
inline bool process_ended(pid_t pid) {
  const std::string stat = read_process_file(pid, "stat");
  const auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
}

// The arguments of a process; none when it is gone.
inline std::vector<std::string> process_arguments(pid_t pid) {
  const std::string cmdline = read_process_file(pid, "cmdline");
  std::vector<std::string> args;
  for (std::size_t start = 0; start < cmdline.size();) {
    const std::size_t end = cmdline.find('\0', start);
    args.push_back(cmdline.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return args;
}

}  // namespace planner::testing

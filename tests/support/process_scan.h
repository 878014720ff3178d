#pragma once
// For tests: the ids of the processes that exist now. Reading /proc can fail while
// processes come and go; such a scan is simply done again.

#include <sys/types.h>

#include <filesystem>
#include <string>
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

}  // namespace planner::testing

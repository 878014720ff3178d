#pragma once
// What the Sync section keeps between frames.

#include <string>

namespace planner::workspace {

struct SyncSettingsState {
  // The path that archived pairs are exported to, as typed.
  std::string export_path;
};

}  // namespace planner::workspace

#pragma once
// A duration in whole minutes as the compact widgets show it: "1h 30m" / "1ч 30м".

#include <cstdint>
#include <string>

namespace planner::workspace {

// Hours and minutes with the unit letters of the interface language, number and letter
// written together: 45m, 2h, 1h 30m; 0 gives 0m.
std::string format_duration_short(std::uint64_t minutes);

}  // namespace planner::workspace

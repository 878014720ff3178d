#pragma once

#include <cstdint>
#include <limits>

namespace planner {

// Identifier of a task, project, habit or custom board column; 0 is never allocated.
using RecordId = std::uint64_t;
inline constexpr RecordId kMaxRecordId = std::numeric_limits<RecordId>::max();

}  // namespace planner

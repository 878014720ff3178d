#pragma once
// Enumerations carried by a task.

#include <cstdint>

namespace planner {

// Declaration order is the sort order: High sorts first.
enum class Priority : std::uint8_t { High, Normal, Low };

enum class Repeat : std::uint8_t { Never, Daily, Weekly, Monthly, Yearly, AfterCompletion };

}  // namespace planner

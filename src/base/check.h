#pragma once
// Broken internal invariants stop the process: they are bugs, not user errors.

namespace planner {
[[noreturn]] void check_failed(const char* condition, const char* message, const char* file, int line);
}

#define PLANNER_CHECK(condition, message)                                               \
  do {                                                                                  \
    if (!(condition)) ::planner::check_failed(#condition, message, __FILE__, __LINE__); \
  } while (false)

#pragma once
// The process environment as a lookup that tests can replace with values of their own.

#include <functional>
#include <optional>
#include <string>

namespace planner {

// Looks up an environment variable; the process environment unless a test gives values.
using Environment = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> process_environment(const char* name);

}  // namespace planner

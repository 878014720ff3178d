/*
 * Copies the value out of the environment, telling an unset variable from an empty one.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace planner {

std::optional<std::string> process_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace planner

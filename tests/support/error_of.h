#pragma once
// The error a Status holds, or none when it succeeded: lets a test compare an outcome with
// an expected error (or std::nullopt) in one assertion that prints both on failure.

#include <optional>

#include "base/result.h"

namespace planner::testing {

template <typename E>
std::optional<E> error_of(const Status<E>& status) {
  if (status.ok()) return std::nullopt;
  return status.error();
}

}  // namespace planner::testing

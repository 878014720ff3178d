#pragma once
// A scope in which the widgets of one repeated piece (a row, a card) are numbered apart
// from every other instance, so that each keeps its own interaction state.

#include <cstdint>
#include <string_view>

namespace planner::workspace {

class IdScope {
 public:
  explicit IdScope(std::uint64_t salt);
  explicit IdScope(std::string_view salt);
  ~IdScope();
  IdScope(const IdScope&) = delete;
  IdScope& operator=(const IdScope&) = delete;
};

}  // namespace planner::workspace

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace planner {

// The enumerator whose name equals `name` byte for byte (no case folding), given the names
// in declaration order; absent for any other text.
template <typename Enum, std::size_t N>
std::optional<Enum> enum_from_name(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace planner

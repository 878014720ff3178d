#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "records/variant_names.h"

namespace planner {

// The user's choice for an archived conflict pair: keep the local side or take the server's.
enum class Resolution : std::uint8_t { Local, Server };

inline constexpr std::array<std::string_view, 2> kResolutionNames = {"Local", "Server"};

inline std::string_view resolution_name(Resolution resolution) {
  return kResolutionNames[static_cast<std::size_t>(resolution)];
}

// Exact, case-sensitive match of a name; absent for any other text.
inline std::optional<Resolution> resolution_from_name(std::string_view name) {
  return enum_from_name<Resolution>(kResolutionNames, name);
}

}  // namespace planner

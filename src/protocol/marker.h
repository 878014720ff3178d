#pragma once
// The stamp of one confirmed state of a profile's plan, as one owner process serves it.

#include <array>
#include <cstdint>
#include <string>

namespace planner {

struct Marker {
  // Drawn at random once per owner process.
  std::array<std::uint8_t, 16> incarnation{};
  // Counts the plan changes made durable during that owner's life.
  std::uint64_t sequence = 0;

  bool operator==(const Marker&) const = default;
};

// The diagnostic form: Marker { incarnation: [1, 2, ...], sequence: 3 }.
std::string marker_diagnostic(const Marker& marker);

}  // namespace planner

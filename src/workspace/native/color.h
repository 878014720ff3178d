#pragma once
// A colour as the desktop program draws it: four 8-bit channels, not premultiplied.

#include <cstdint>

namespace planner::workspace {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  bool operator==(const Color&) const = default;
};

// An opaque colour from a 24-bit value 0xRRGGBB.
constexpr Color rgb(std::uint32_t value) {
  return Color{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value), 255};
}

constexpr Color with_alpha(Color color, std::uint8_t alpha) {
  color.a = alpha;
  return color;
}

inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kTransparent{0, 0, 0, 0};

}  // namespace planner::workspace

#pragma once
// A captured image of the window, as the renderer produced it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace planner::workspace {

// Pixels in the renderer's premultiplied form: four bytes per pixel (red, green, blue,
// alpha), rows from the top.
struct ColorImage {
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> premultiplied_rgba;
};

// The image's pixels as unmultiplied red, green, blue, alpha bytes, rows from the top:
// each colour channel of a pixel with 0 < alpha < 255 is divided by alpha (rounded to the
// nearest, at most 255); opaque and fully transparent pixels are kept as they are.
std::vector<std::uint8_t> screenshot_rgba_bytes(const ColorImage& image);

}  // namespace planner::workspace

/*
 * Turns premultiplied pixels into plain ones on a copy, leaving the image untouched.
 */
#include "workspace/native/color_image.h"

#include <algorithm>

namespace planner::workspace {

std::vector<std::uint8_t> screenshot_rgba_bytes(const ColorImage& image) {
  std::vector<std::uint8_t> bytes = image.premultiplied_rgba;
  for (std::size_t at = 0; at + 3 < bytes.size(); at += 4) {
    const unsigned alpha = bytes[at + 3];
    if (alpha == 0 || alpha == 255) continue;
    for (std::size_t channel = 0; channel < 3; ++channel) {
      // Adding half of alpha rounds to the nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128.
      const unsigned value = (bytes[at + channel] * 255u + alpha / 2) / alpha;
      bytes[at + channel] = static_cast<std::uint8_t>(std::min(value, 255u));
    }
  }
  return bytes;
}

}  // namespace planner::workspace

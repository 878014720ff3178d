#pragma once
// Reading the images tests compare: PNG files written by the program and xwd captures of
// the screen.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace planner::workspace::testing {

// The fields of a PNG file's IHDR chunk.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bit_depth = 0;
  int colour_type = 0;
  int interlace = 0;
};
// The header of a PNG file; none when the file does not start with the signature and IHDR.
std::optional<PngHeader> read_png_header(const std::string& path);

struct RgbImage {
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes per pixel, rows from the top

  // The pixel's red, green, blue as 0xRRGGBB.
  std::uint32_t pixel(std::size_t x, std::size_t y) const;
  bool operator==(const RgbImage&) const = default;
};

// The colour channels of a PNG file (alpha dropped); none when it cannot be read.
std::optional<RgbImage> read_png_rgb(const std::string& path);
// A 24- or 32-bit TrueColor xwd capture; none when it cannot be read.
std::optional<RgbImage> read_xwd_rgb(const std::string& path);

// Writes the image as an opaque PNG file (for a person to look at).
bool write_png_rgb(const std::string& path, const RgbImage& image);

// How many pixels differ.
std::size_t differing_pixels(const RgbImage& a, const RgbImage& b);
// How many pixels differ by more than one step in a channel: the same drawing rasterised
// from coordinates that differ in their last bits (a window's size divided by its zoom, say)
// rounds a few blended edge pixels the other way, which no one can see.
std::size_t visibly_differing_pixels(const RgbImage& a, const RgbImage& b);

}  // namespace planner::workspace::testing

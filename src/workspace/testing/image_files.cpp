/*
 * Decodes PNG files and xwd captures into one packed RGB form, so that images from either source
 * can be compared pixel by pixel. The PNG header reader and the xwd reader parse the raw bytes
 * themselves, while full PNG decoding goes through libpng. Readers report unusable input as an
 * empty optional, and the two comparisons return a count of pixels, exact or with a small
 * tolerance.
 */
#include "workspace/testing/image_files.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "workspace/native/png_file.h"

namespace planner::workspace::testing {

namespace {

// A file that cannot be opened gives an empty string, which the callers' size checks then reject.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller must have checked that four bytes exist from `at`. The cast to unsigned char keeps
// bytes above 0x7F from being sign-extended. Bytes 00 00 01 2C give 300.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

int lowest_bit(std::uint32_t mask) {
  int shift = 0;
  // The zero test ends the loop for an empty mask, which gives 0. A mask of 0x00FF0000 gives 16.
  while (mask != 0 && (mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

std::uint32_t RgbImage::pixel(std::size_t x, std::size_t y) const {
  // x and y must lie inside the image. At width 10, pixel (2, 1) is number 12 and starts at byte
  // 36.
  const std::size_t at = (y * width + x) * 3;
  return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
}

std::optional<PngHeader> read_png_header(const std::string& path) {
  const std::string bytes = file_bytes(path);
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 33 bytes are the signature (8) and a whole IHDR chunk: length (4), type (4), data (13) and
  // checksum (4). The size is tested first, so the fixed offsets below stay inside the data.
  if (bytes.size() < 33 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  PngHeader header;
  header.width = big_endian(bytes, 16);
  header.height = big_endian(bytes, 20);
  header.bit_depth = static_cast<unsigned char>(bytes[24]);
  header.colour_type = static_cast<unsigned char>(bytes[25]);
  header.interlace = static_cast<unsigned char>(bytes[28]);
  return header;
}

std::optional<RgbImage> read_png_rgb(const std::string& path) {
  png_image image;
  // libpng's simplified API expects a zeroed structure with its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Read with alpha and drop it: reading without would blend the pixels onto black.
  image.format = PNG_FORMAT_RGBA;
  // The size depends on the format, so it is taken after RGBA is chosen: four bytes per pixel.
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbImage out;
  out.width = image.width;
  out.height = image.height;
  out.rgb.reserve(out.width * out.height * 3);
  // Copies three bytes and steps over the fourth. The end pointer is the alpha byte, which the
  // range leaves out.
  for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) out.rgb.insert(out.rgb.end(), &rgba[at], &rgba[at + 3]);
  return out;
}

std::optional<RgbImage> read_xwd_rgb(const std::string& path) {
  const std::string bytes = file_bytes(path);
  // The fixed part of an xwd header is 25 fields of four bytes, so every field read below exists.
  if (bytes.size() < 100) return std::nullopt;
  const auto field = [&](std::size_t index) { return big_endian(bytes, index * 4); };
  const std::uint32_t header_size = field(0);
  const std::uint32_t format = field(2);
  const std::uint32_t width = field(4);
  const std::uint32_t height = field(5);
  const std::uint32_t byte_order = field(7);
  const std::uint32_t bits_per_pixel = field(11);
  const std::uint32_t bytes_per_line = field(12);
  const std::uint32_t red_mask = field(14);
  const std::uint32_t green_mask = field(15);
  const std::uint32_t blue_mask = field(16);
  const std::uint32_t colours = field(19);
  if (format != 2 || bits_per_pixel != 32) return std::nullopt;
  // The pixels follow the header, whose stated size may exceed the fixed part, and a colour table
  // of 12 bytes an entry. A header of 107 bytes with 256 colours puts them at 107 + 3072 = 3179.
  const std::size_t pixels_at = std::size_t{header_size} + std::size_t{colours} * 12;
  if (bytes.size() < pixels_at + std::size_t{bytes_per_line} * height) return std::nullopt;

  RgbImage out;
  out.width = width;
  out.height = height;
  out.rgb.resize(std::size_t{width} * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      // Rows are stepped by the file's own line length, since a line may be padded beyond its
      // pixels.
      const std::size_t at = pixels_at + y * bytes_per_line + x * 4;
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
        // Order 0 means the lowest byte comes first: bytes 10 20 30 00 become 0x00302010. Any
        // other order makes the first byte the highest, 0x10203000.
        value |= byte_order == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
      }
      std::uint8_t* pixel = &out.rgb[(y * width + x) * 3];
      // The mask picks out the channel and the shift brings it down to bit 0: with a red mask of
      // 0x00FF0000, 0x00302010 gives 0x30.
      pixel[0] = static_cast<std::uint8_t>((value & red_mask) >> lowest_bit(red_mask));
      pixel[1] = static_cast<std::uint8_t>((value & green_mask) >> lowest_bit(green_mask));
      pixel[2] = static_cast<std::uint8_t>((value & blue_mask) >> lowest_bit(blue_mask));
    }
  }
  return out;
}

bool write_png_rgb(const std::string& path, const RgbImage& image) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(image.width * image.height * 4);
  for (std::size_t at = 0; at + 2 < image.rgb.size(); at += 3) {
    rgba.insert(rgba.end(), &image.rgb[at], &image.rgb[at + 3]);
    // Full alpha for each pixel, which makes the written file opaque.
    rgba.push_back(255);
  }
  return write_rgba_png(path, image.width, image.height, rgba).ok();
}

std::size_t differing_pixels(const RgbImage& a, const RgbImage& b) {
  // Images of different sizes are not compared by pixel; the larger area is the answer, so 4x4
  // against 8x3 gives 24.
  if (a.width != b.width || a.height != b.height) return std::max(a.width * a.height, b.width * b.height);
  std::size_t count = 0;
  for (std::size_t at = 0; at + 2 < a.rgb.size(); at += 3) {
    if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2]) ++count;
  }
  return count;
}

std::size_t visibly_differing_pixels(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return std::max(a.width * a.height, b.width * b.height);
  std::size_t count = 0;
  for (std::size_t at = 0; at + 2 < a.rgb.size(); at += 3) {
    for (std::size_t channel = at; channel < at + 3; ++channel) {
      // Values 100 and 101 count as equal, 100 and 102 do not.
      if (std::abs(int{a.rgb[channel]} - int{b.rgb[channel]}) > 1) {
        ++count;
        // Leaves after the first differing channel, so a pixel is counted once however many
        // channels differ.
        break;
      }
    }
  }
  return count;
}

}  // namespace planner::workspace::testing

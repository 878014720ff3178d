#include "workspace/native/png_file.h"

#include <png.h>

#include <cstring>
#include <limits>

#include "platform/durable_file.h"

namespace planner::workspace {

namespace {

PngError encoding_error(png_image& image) {
  PngError error{PngError::Kind::Encoding, image.message};
  png_image_free(&image);
  return error;
}

}  // namespace

Status<PngError> write_rgba_png(const std::string& path, std::size_t width, std::size_t height,
                                std::span<const std::uint8_t> rgba) {
  constexpr std::size_t kLargest = std::numeric_limits<png_uint_32>::max();
  if (width > kLargest || height > kLargest)
    return err(PngError{PngError::Kind::OutOfRange, "the image is too large for a PNG file"});
  if (rgba.size() != width * height * 4)
    return err(PngError{PngError::Kind::Encoding, "the pixel data does not match the image size"});

  // Encoded in memory first, so that the file is written in one piece beside the target and
  // renamed over it: a full disk never leaves a cut-short PNG in its place.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr) == 0) return err(encoding_error(image));
  std::string encoded(size, '\0');
  if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba.data(), 0, nullptr) == 0)
    return err(encoding_error(image));
  png_image_free(&image);
  encoded.resize(size);

  auto written = posix::replace_file_at(path, [&](posix::BufferedFileWriter& out) { return out.write(encoded); });
  if (!written.ok()) return err(PngError{PngError::Kind::Io, "cannot write " + path + ": " + written.error().text()});
  return Unit{};
}

}  // namespace planner::workspace

#include "workspace/native/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "local/posix/io_error.h"

namespace planner::workspace {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

PngError io_error(const std::string& what, int code) {
  return PngError{PngError::Kind::Io, what + ": " + os_error_text(code)};
}

}  // namespace

Status<PngError> write_rgba_png(const std::string& path, std::size_t width, std::size_t height,
                                std::span<const std::uint8_t> rgba) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return err(io_error("cannot create " + path, errno));

  constexpr std::size_t kLargest = std::numeric_limits<png_uint_32>::max();
  if (width > kLargest || height > kLargest)
    return err(PngError{PngError::Kind::OutOfRange, "the image is too large for a PNG file"});
  if (rgba.size() != width * height * 4)
    return err(PngError{PngError::Kind::Encoding, "the pixel data does not match the image size"});

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const int written = png_image_write_to_stdio(&image, file.get(), 0, rgba.data(), 0, nullptr);
  const std::string message = image.message;
  png_image_free(&image);
  if (written == 0) return err(PngError{PngError::Kind::Encoding, message});

  std::FILE* closing = file.release();
  if (std::fflush(closing) != 0 || std::ferror(closing) != 0) {
    const int code = errno;
    std::fclose(closing);
    return err(io_error("cannot write " + path, code));
  }
  if (std::fclose(closing) != 0) return err(io_error("cannot write " + path, errno));
  return Unit{};
}

}  // namespace planner::workspace

#pragma once
// Writing images as PNG files: 8-bit RGBA (colour type 6), no interlacing, the encoder's
// default compression and filters.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"

namespace planner::workspace {

struct PngError {
  enum class Kind {
    Io,          // the file could not be created, written or put in place
    OutOfRange,  // a side longer than 4294967295 pixels
    Encoding,    // the encoder refused the image
  };
  Kind kind;
  std::string message;

  bool operator==(const PngError&) const = default;
};

// Writes the image, given as unmultiplied red, green, blue, alpha bytes, rows from the top,
// as the file at `path`, replacing an existing one only once the whole file is written
// (posix::replace_file_at): after a failure the path holds what it held before. Io errors
// read "cannot write PATH: " and the system's reason.
Status<PngError> write_rgba_png(const std::string& path, std::size_t width, std::size_t height,
                                std::span<const std::uint8_t> rgba);

}  // namespace planner::workspace

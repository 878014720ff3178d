/*
 * Adapts memory, a read function or a body reader to the chunks a JSON reader pulls one by one, an
 * empty chunk being the end. The in-memory read functions cut a text at chosen offsets and can
 * drive the buffered sources. Those sources refill one buffer per call, so a returned view is
 * overwritten by the next.
 */
#include "codecs/json/source.h"

#include <algorithm>
#include <cstring>

namespace planner::json {

Result<std::string_view, std::string> MemorySource::next_chunk() {
  if (delivered_) return std::string_view{};
  delivered_ = true;
  return bytes_;
}

namespace {

// A read function over `bytes` that hands out, at each read, those from the offset reached to
// end_of(offset) (at most the reader's capacity).
template <typename End>
ReadFunction read_from_memory_until(std::string_view bytes, End end_of) {
  return [bytes, end_of, offset = std::size_t{0}](char* buffer,
                                                  std::size_t capacity) mutable -> Result<std::size_t, std::string> {
    // With 12 bytes, a split at 5 and ample capacity, successive reads give 5, 7 and 0, the last
    // meaning the end.
    const std::size_t n = std::min(capacity, end_of(offset) - offset);
    std::memcpy(buffer, bytes.data() + offset, n);
    offset += n;
    return n;
  };
}

}  // namespace

ReadFunction read_from_memory(std::string_view bytes, std::size_t piece) {
  // Taking the minimum with what is left before adding keeps a huge piece from overflowing the
  // offset.
  return read_from_memory_until(
      bytes, [size = bytes.size(), piece](std::size_t offset) { return offset + std::min(piece, size - offset); });
}

ReadFunction read_from_memory_split_at(std::string_view bytes, std::size_t split) {
  return read_from_memory_until(bytes, [size = bytes.size(), split](std::size_t offset) {
    return offset < split ? std::min(split, size) : size;
  });
}

FileSource::FileSource(ReadFunction read) : read_(std::move(read)), buffer_(kSourceBufferSize, '\0') {}

Result<std::string_view, std::string> FileSource::next_chunk() {
  auto n = read_(buffer_.data(), buffer_.size());
  PLANNER_TRY(n);
  return std::string_view(buffer_.data(), *n);
}

FrameSource::FrameSource(ReadFunction read, std::uint64_t length)
    : read_(std::move(read)), remaining_(length), buffer_(kSourceBufferSize, '\0') {}

Result<std::string_view, std::string> FrameSource::next_chunk() {
  if (remaining_ == 0 || ended_early_) return std::string_view{};
  // The minimum is taken in 64 bits before narrowing; a 10000-byte frame asks for 8192, then 1808
  // if the first read is full.
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, buffer_.size()));
  auto n = read_(buffer_.data(), want);
  PLANNER_TRY(n);
  if (*n == 0) {
    // Latched so later calls do not read the stream again; remaining_ keeps the shortfall.
    ended_early_ = true;
    return std::string_view{};
  }
  remaining_ -= *n;
  return std::string_view(buffer_.data(), *n);
}

Result<std::string_view, std::string> HttpBodySource::next_chunk() {
  for (;;) {
    BodyByte b = next_byte_();
    switch (b.kind) {
      case BodyByte::Kind::byte:
        // Kept in a member because the returned view points at it after the call.
        byte_ = static_cast<char>(b.value);
        return std::string_view(&byte_, 1);
      case BodyByte::Kind::end:
        return std::string_view{};
      case BodyByte::Kind::interrupted:
        continue;
      case BodyByte::Kind::failed:
        return err(std::move(b.failure));
    }
  }
}

}  // namespace planner::json

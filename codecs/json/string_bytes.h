#pragma once
// The bytes that end a run of plain text inside a JSON string: the quotation mark, the
// reverse solidus and the control characters. The writer escapes them and the reader stops
// at them; both skip eight plain bytes at a time.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace planner::json {

static_assert(std::endian::native == std::endian::little, "the eight bytes are read as a little-endian word");

// A mark in the high bit of each of the eight bytes at `p` that is a control character, '"'
// or '\\' (a byte at or above 0x80 never is). The lowest mark is exact: it is the first byte
// that stops; marks above it may also fall on plain bytes.
inline std::uint64_t stop_marks(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  const auto zero_byte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  const std::uint64_t control = (v - 0x20 * kOnes) & ~v & kHigh;
  return control | zero_byte(v ^ ('"' * kOnes)) | zero_byte(v ^ ('\\' * kOnes));
}

// Whether any of the eight bytes at `p` stops a run of plain text. May say yes for a plain
// byte after one that stops; never no for one that does.
inline bool stop_in_eight(const char* p) { return stop_marks(p) != 0; }

// How many plain bytes the eight at `p` begin with, when some byte among them stops.
inline std::size_t plain_before_stop(std::uint64_t marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// The first byte at or after `p` (before `end`) that could stop a run of plain text; the
// caller checks that byte itself. `end` when there is none.
inline const char* skip_plain_blocks(const char* p, const char* end) {
  while (end - p >= 8 && !stop_in_eight(p)) p += 8;
  return p;
}

}  // namespace planner::json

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

inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The eight bytes at `p` as one word.
inline std::uint64_t eight_bytes(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// A mark in the high bit of each of the eight bytes of `v` that is a control character, '"'
// or '\\' (a byte at or above 0x80 never is). The lowest mark is exact: it is the first byte
// that stops; marks above it may also fall on plain bytes.
inline std::uint64_t stop_marks_of(std::uint64_t v) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const auto zero_byte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighBits; };
  const std::uint64_t control = (v - 0x20 * kOnes) & ~v & kHighBits;
  return control | zero_byte(v ^ ('"' * kOnes)) | zero_byte(v ^ ('\\' * kOnes));
}

// The marks of the eight bytes at `p`.
inline std::uint64_t stop_marks(const char* p) { return stop_marks_of(eight_bytes(p)); }

// How many plain bytes the eight at `p` begin with, when some byte among them stops.
inline std::size_t plain_before_stop(std::uint64_t marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// The first byte at or after `p` (before `end`) that stops a run of plain text, or `end`.
// `high` gains the high bits of the bytes passed over (and perhaps of a few after the stop),
// so that a run it leaves without any of kHighBits is ASCII.
inline const char* find_stop(const char* p, const char* end, std::uint64_t& high) {
  for (; end - p >= 8; p += 8) {
    const std::uint64_t v = eight_bytes(p);
    high |= v;
    if (const std::uint64_t marks = stop_marks_of(v)) return p + plain_before_stop(marks);
  }
  for (; p != end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == '"' || c == '\\') return p;
    high |= c;
  }
  return p;
}

}  // namespace planner::json

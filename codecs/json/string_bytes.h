#pragma once
// The bytes that end a run of plain text inside a JSON string: the quotation mark, the
// reverse solidus and the control characters. The writer escapes them and the reader stops
// at them; both skip eight plain bytes at a time.

#include <cstdint>
#include <cstring>

namespace planner::json {

// Whether any of the eight bytes at `p` is a control character, '"' or '\\' (a byte at or
// above 0x80 never is). May say yes for a plain byte after one that stops; never no for
// one that does.
inline bool stop_in_eight(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  const auto zero_byte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  const std::uint64_t control = (v - 0x20 * kOnes) & ~v & kHigh;
  return (control | zero_byte(v ^ ('"' * kOnes)) | zero_byte(v ^ ('\\' * kOnes))) != 0;
}

// The first byte at or after `p` (before `end`) that could stop a run of plain text; the
// caller checks that byte itself. `end` when there is none.
inline const char* skip_plain_blocks(const char* p, const char* end) {
  while (end - p >= 8 && !stop_in_eight(p)) p += 8;
  return p;
}

}  // namespace planner::json

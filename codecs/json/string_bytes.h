#pragma once
// The bytes that end a run of plain text inside a JSON string: the quotation mark, the
// reverse solidus and the control characters. The writer escapes them and the reader stops
// at them; both skip sixteen plain bytes at a time (with SSE2), then eight.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace planner::json {

static_assert(std::endian::native == std::endian::little, "the eight bytes are read as a little-endian word");

// The escapes of one character after the reverse solidus, with the byte each stands for. The
// writer writes these (and the six-character form for the other control characters); the
// reader takes these and the escaped solidus.
struct OneCharEscape {
  char letter;
  char byte;
};
inline constexpr OneCharEscape kOneCharEscapes[] = {{'"', '"'},  {'\\', '\\'}, {'b', '\b'}, {'f', '\f'},
                                                    {'n', '\n'}, {'r', '\r'},  {'t', '\t'}};

inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The eight bytes at `p` as one word.
inline std::uint64_t eight_bytes(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Whether the `size` bytes at `a` and at `b` are the same: up to sixteen compared in place
// with two loads from each side (which may overlap), longer ones through memcmp.
inline bool same_bytes(const char* a, const char* b, std::size_t size) {
  if (size >= 8 && size <= 16)
    return eight_bytes(a) == eight_bytes(b) && eight_bytes(a + size - 8) == eight_bytes(b + size - 8);
  if (size >= 4 && size < 8) {
    std::uint32_t x[2], y[2];
    std::memcpy(&x[0], a, 4);
    std::memcpy(&x[1], a + size - 4, 4);
    std::memcpy(&y[0], b, 4);
    std::memcpy(&y[1], b + size - 4, 4);
    return x[0] == y[0] && x[1] == y[1];
  }
  if (size < 4) {
    for (std::size_t i = 0; i < size; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  return std::memcmp(a, b, size) == 0;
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

#if defined(__SSE2__)
// Sixteen bytes of `v` with all bits set where a byte is a control character, '"' or '\\'
// (at most 0x1F unsigned, or equal to either), and none in the others.
inline __m128i stop_bytes(__m128i v) {
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), last_control = _mm_set1_epi8(0x1F);
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, last_control), v);
  return _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
}
#endif

// The first byte at or after `p` (before `end`) that stops a run of plain text, or `end`.
// `above_ascii` is set when a byte at or above 0x80 is passed over (or perhaps one of a few
// after the stop), so that a run that leaves it unset is ASCII.
inline const char* find_stop(const char* p, const char* end, bool& above_ascii) {
  int high16 = 0;
  std::uint64_t high = 0;
  const char* stop = end;
#if defined(__SSE2__)
  // Sixteen bytes at a time.
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    high16 |= _mm_movemask_epi8(v);
    if (const int marks = _mm_movemask_epi8(stop_bytes(v))) {
      stop = p + std::countr_zero(static_cast<unsigned>(marks));
      break;
    }
  }
#endif
  for (; stop == end && end - p >= 8; p += 8) {
    const std::uint64_t v = eight_bytes(p);
    high |= v;
    if (const std::uint64_t marks = stop_marks_of(v)) stop = p + plain_before_stop(marks);
  }
  for (; stop == end && p != end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == '"' || c == '\\') stop = p;
    high |= c;
  }
  if (high16 != 0 || (high & kHighBits) != 0) above_ascii = true;
  return stop;
}

}  // namespace planner::json

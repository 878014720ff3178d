#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include "base/text.h"

// Lowering needs ICU; it lies apart from the other text helpers so that a program that only
// trims and splits text does not load ICU.
namespace planner {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

#if defined(__SSE2__)
constexpr std::size_t kBlock = 16;

// Lowers the sixteen bytes at `from` into `to` (each byte from 'A' to 'Z' gains 0x20, every
// other byte stays) and tells how many of them come before the first byte above ASCII. The
// comparisons are signed, so no byte at or above 0x80 falls between 'A' and 'Z'.
std::size_t lower_ascii_block(const char* from, char* to) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i letters =
      _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(block, _mm_set1_epi8('Z' + 1)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(block, _mm_and_si128(letters, _mm_set1_epi8(0x20))));
  const auto above_ascii = static_cast<unsigned>(_mm_movemask_epi8(block));
  return above_ascii == 0 ? kBlock : static_cast<std::size_t>(std::countr_zero(above_ascii));
}
#else
constexpr std::size_t kBlock = 8;

// The same for eight bytes at a time in a plain word: with the high bits cleared no byte's
// sum carries into the next, and bytes above ASCII are kept out of the letters.
std::size_t lower_ascii_block(const char* from, char* to) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t block = 0;
  std::memcpy(&block, from, 8);
  const std::uint64_t low = block & ~kHighBits;
  const std::uint64_t letters = ((low + kOnes * (0x80 - 'A')) ^ (low + kOnes * (0x80 - 'Z' - 1))) & ~block & kHighBits;
  const std::uint64_t lowered = block | letters >> 2;
  std::memcpy(to, &lowered, 8);
  const std::uint64_t above_ascii = block & kHighBits;
  return above_ascii == 0 ? kBlock : static_cast<std::size_t>(std::countr_zero(above_ascii)) / 8;
}
#endif

// The lower case of each two-byte code point (U+0080 to U+07FF) whose full lower-case
// mapping is a plain offset or nothing, as its two UTF-8 bytes in a word (the lead byte
// low), indexed by the lead byte less 0xC2 and the low six bits of the second; 0 for every
// other code point. Those are Latin-1 (À to Þ, but not ×, gain 0x20), the basic Cyrillic
// letters (Ѐ to Џ gain 0x50, А to Я 0x20) and the lower-case letters beside them.
struct TwoByteLowering {
  std::uint16_t lowered[30 * 64] = {};

  constexpr TwoByteLowering() {
    for (std::uint32_t point = 0x80; point < 0x800; ++point) {
      std::uint32_t lower = point;
      if (point >= 0xC0 && point <= 0xDE && point != 0xD7) {
        lower = point + 0x20;
      } else if (point >= 0x400 && point <= 0x40F) {
        lower = point + 0x50;
      } else if (point >= 0x410 && point <= 0x42F) {
        lower = point + 0x20;
      } else if (point >= 0x460 || (point > 0xFF && point < 0x400)) {
        continue;
      }
      const std::uint32_t lead = 0xC0 | point >> 6, second = 0x80 | (point & 0x3F);
      lowered[(lead - 0xC2) * 64 + (second & 0x3F)] =
          static_cast<std::uint16_t>((0xC0 | lower >> 6) | (0x80 | (lower & 0x3F)) << 8);
    }
  }
};

constexpr TwoByteLowering kTwoByteLowering;

// Lowers the code point above ASCII that begins `from` (with `left` bytes of text from
// there) into `to` and tells its length, when its full lower-case mapping is a plain offset
// or nothing: the two-byte code points of kTwoByteLowering and general punctuation. 0 for
// any other code point and for malformed UTF-8.
std::size_t lower_common_point(const unsigned char* from, std::size_t left, char* to) {
  const unsigned lead = from[0];
  if (lead - 0xC2 < 30) {
    if (left < 2 || !continuation(from[1])) return 0;
    const std::uint16_t lowered = kTwoByteLowering.lowered[(lead - 0xC2) * 64 + (from[1] & 0x3Fu)];
    if (lowered == 0) return 0;
    to[0] = static_cast<char>(lowered & 0xFF);
    to[1] = static_cast<char>(lowered >> 8);
    return 2;
  }
  // U+2000 to U+206F, which lower to themselves.
  if (lead == 0xE2 && left >= 3 && (from[1] == 0x80 || (from[1] == 0x81 && from[2] < 0xB0)) && continuation(from[2])) {
    std::memcpy(to, from, 3);
    return 3;
  }
  return 0;
}

// Lowers the text into `out` where it holds only ASCII and the code points
// lower_common_point takes, which is what most plans are written in. Each of those keeps
// its length in UTF-8, so the lowered text has the length of the text. False (with `out` as
// it may have been partly written) at the first other code point or at malformed UTF-8.
bool append_common_lower(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  const std::size_t size = text.size();
  out.resize(start + size);
  char* to = out.data() + start;
  const auto* from = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < size;) {
    std::size_t ascii = 0;
    if (size - i >= kBlock) {
      ascii = lower_ascii_block(text.data() + i, to + i);
    } else {
      // The last bytes go as a block too, through copies: the text may end where its memory
      // does.
      char last[kBlock] = {};
      char lowered[kBlock];
      std::memcpy(last, text.data() + i, size - i);
      ascii = std::min(lower_ascii_block(last, lowered), size - i);
      std::memcpy(to + i, lowered, ascii);
    }
    i += ascii;
    if (i == size || ascii == kBlock) continue;
    // A run of code points above ASCII (a word in Cyrillic, say) is lowered point by point.
    do {
      const std::size_t length = lower_common_point(from + i, size - i, to + i);
      if (length == 0) return false;
      i += length;
    } while (i < size && from[i] >= 0x80);
  }
  return true;
}

}  // namespace

void append_unicode_lower(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  // Search lowers every field of every task: most of it takes this path, without ICU.
  if (append_common_lower(out, text)) return;
  out.resize(start);
  if (!is_valid_utf8(text)) {
    out += text;
    return;
  }
  // Straight from UTF-8 into `out`, without a UTF-16 copy in between.
  icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
  UErrorCode status = U_ZERO_ERROR;
  icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr,
                            status);
  if (U_FAILURE(status)) {
    out.resize(start);
    out += text;
  }
}

std::string to_unicode_lower(std::string_view text) {
  std::string lowered;
  append_unicode_lower(lowered, text);
  return lowered;
}

}  // namespace planner

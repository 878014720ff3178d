#include <cstddef>
#include <cstdint>
#include <cstring>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include "base/text.h"

// Lowering needs ICU; it lies apart from the other text helpers so that a program that only
// trims and splits text does not load ICU.
namespace planner {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Lowers the eight bytes at `from` into `to` when all of them are ASCII: each byte from 'A' to
// 'Z' gains 0x20. No byte's sum below carries into the next, since none reaches 0x80.
bool lower_ascii_block(const char* from, char* to) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t block = 0;
  std::memcpy(&block, from, 8);
  if ((block & kHighBits) != 0) return false;
  const std::uint64_t from_a = block + kOnes * (0x80 - 'A');
  const std::uint64_t past_z = block + kOnes * (0x80 - 'Z' - 1);
  block |= ((from_a ^ past_z) & kHighBits) >> 2;
  std::memcpy(to, &block, 8);
  return true;
}

// Lowers the text into `out` where it holds only code points whose full lower-case mapping
// is a plain offset or nothing: ASCII, Latin-1, the basic Cyrillic letters and general
// punctuation, which is what most plans are written in. Each of those keeps its length in
// UTF-8, so the lowered text has the length of the text. False (with `out` as it may have
// been partly written) at the first other code point or at malformed UTF-8.
bool append_common_lower(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char* to = out.data() + start;
  for (std::size_t i = 0; i < text.size();) {
    if (text.size() - i >= 8 && lower_ascii_block(text.data() + i, to + i)) {
      i += 8;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      to[i] = lead >= 'A' && lead <= 'Z' ? static_cast<char>(lead - 'A' + 'a') : text[i];
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (i + 1 >= text.size() || !continuation(static_cast<unsigned char>(text[i + 1]))) return false;
      std::uint32_t point = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (point >= 0xC0 && point <= 0xDE && point != 0xD7) {
        point += 0x20;  // À to Þ, but not ×
      } else if (point >= 0x400 && point <= 0x40F) {
        point += 0x50;  // Ѐ to Џ
      } else if (point >= 0x410 && point <= 0x42F) {
        point += 0x20;  // А to Я
      } else if (point >= 0x460 || (point > 0xFF && point < 0x400)) {
        return false;
      }
      to[i] = static_cast<char>(0xC0 | point >> 6);
      to[i + 1] = static_cast<char>(0x80 | (point & 0x3F));
      i += 2;
      continue;
    }
    // U+2000 to U+206F, which lower to themselves.
    if (lead == 0xE2 && i + 2 < text.size()) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      const auto third = static_cast<unsigned char>(text[i + 2]);
      if ((second == 0x80 || (second == 0x81 && third < 0xB0)) && continuation(third)) {
        std::memcpy(to + i, text.data() + i, 3);
        i += 3;
        continue;
      }
    }
    return false;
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

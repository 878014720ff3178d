/*
 * Decodes UTF-8 strictly and builds validation, repair, trimming and word splitting on that one
 * decoder. for_each_code_point steps through the text with next_code_point and hands each piece's
 * byte range to a lambda, with -1 for malformed bytes. Trimming and splitting treat such bytes as
 * non-space, so they are kept unchanged.
 */
#include "base/text.h"

#include <array>
#include <cstdint>
#include <utility>

namespace planner {

namespace {

// Calls f(start, end, code_point) for each code point; invalid bytes give code point -1.
template <typename F>
void for_each_code_point(std::string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    // The call below advances i, so the start must be saved first.
    const std::size_t start = i;
    const std::int32_t c = next_code_point(text, i);
    f(start, i, c);
  }
}

// The code points with the Unicode White_Space property, as ranges. The property is stable:
// Unicode has not changed this set since 6.3.
constexpr std::array<std::pair<char32_t, char32_t>, 10> kWhiteSpace = {{
    {0x0009, 0x000D},
    {0x0020, 0x0020},
    {0x0085, 0x0085},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
}};

}  // namespace

// Needs i < text.size(), and moves i by at least one byte, so loops over it end. On a fault i
// stays at the byte that did not fit, which is then read as a new lead: E2 82 41 gives -1, then
// 'A'.
std::int32_t next_code_point(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
  const std::uint8_t lead = byte(i++);
  if (lead < 0x80) return lead;
  int length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  // Keeps the lead's payload bits, four for length 3. E2 82 AC builds up as 0x2, 0x82, 0x20AC.
  std::int32_t code_point = lead & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    if (i >= text.size()) return -1;
    const std::uint8_t next = byte(i);
    if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return -1;
    code_point = (code_point << 6) | (next & 0x3F);
    ++i;
  }
  return code_point;
}

bool is_valid_utf8(std::string_view text) {
  bool valid = true;
  for_each_code_point(text, [&](std::size_t, std::size_t, std::int32_t c) {
    if (c < 0) valid = false;
  });
  return valid;
}

std::string utf8_with_replacements(std::string_view text) {
  std::string out;
  // Only a first estimate: a single bad byte grows to the three bytes of U+FFFD.
  out.reserve(text.size());
  for_each_code_point(text, [&](std::size_t start, std::size_t end, std::int32_t c) {
    if (c < 0)
      out += "\xEF\xBF\xBD";
    else
      out.append(text.substr(start, end - start));
  });
  return out;
}

bool is_unicode_white_space(char32_t code_point) {
  for (const auto& [first, last] : kWhiteSpace)
    if (code_point >= first && code_point <= last) return true;
  return false;
}

std::string trim_unicode(std::string_view text) {
  // text.size() means that no non-space has been seen, since no piece can start there. `last`
  // moves on with each non-space, so inner spaces survive: " a b " gives 1 and 4, hence "a b".
  std::size_t first = text.size();
  std::size_t last = 0;
  for_each_code_point(text, [&](std::size_t start, std::size_t end, std::int32_t c) {
    if (c >= 0 && is_unicode_white_space(static_cast<char32_t>(c))) return;
    if (first == text.size()) first = start;
    last = end;
  });
  if (first == text.size()) return {};
  return std::string(text.substr(first, last - first));
}

std::optional<std::string> trimmed_non_empty(std::string_view text) {
  std::string trimmed = trim_unicode(text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

std::vector<std::string> split_unicode_white_space(std::string_view text) {
  std::vector<std::string> words;
  // npos means that no word is open, so runs of white space yield no empty words.
  std::size_t word_start = std::string_view::npos;
  for_each_code_point(text, [&](std::size_t start, std::size_t, std::int32_t c) {
    const bool space = c >= 0 && is_unicode_white_space(static_cast<char32_t>(c));
    if (space && word_start != std::string_view::npos) {
      words.emplace_back(text.substr(word_start, start - word_start));
      word_start = std::string_view::npos;
    } else if (!space && word_start == std::string_view::npos) {
      word_start = start;
    }
  });
  // A word that reaches the end of the text has no space after it to close it.
  if (word_start != std::string_view::npos) words.emplace_back(text.substr(word_start));
  return words;
}

}  // namespace planner

#include "base/text.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace planner {

namespace {

// Calls f(start, end, code_point) for each code point; invalid bytes give code point -1.
template <typename F>
void for_each_code_point(std::string_view text, F&& f) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    f(static_cast<std::size_t>(start), static_cast<std::size_t>(i), c);
  }
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  bool valid = true;
  for_each_code_point(text, [&](std::size_t, std::size_t, UChar32 c) {
    if (c < 0) valid = false;
  });
  return valid;
}

bool is_unicode_white_space(char32_t code_point) {
  return u_hasBinaryProperty(static_cast<UChar32>(code_point), UCHAR_WHITE_SPACE);
}

std::string trim_unicode(std::string_view text) {
  std::size_t first = text.size();
  std::size_t last = 0;
  for_each_code_point(text, [&](std::size_t start, std::size_t end, UChar32 c) {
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
  std::size_t word_start = std::string_view::npos;
  for_each_code_point(text, [&](std::size_t start, std::size_t, UChar32 c) {
    const bool space = c >= 0 && is_unicode_white_space(static_cast<char32_t>(c));
    if (space && word_start != std::string_view::npos) {
      words.emplace_back(text.substr(word_start, start - word_start));
      word_start = std::string_view::npos;
    } else if (!space && word_start == std::string_view::npos) {
      word_start = start;
    }
  });
  if (word_start != std::string_view::npos) words.emplace_back(text.substr(word_start));
  return words;
}

std::string to_unicode_lower(std::string_view text) {
  // Most text is ASCII, where the full mapping only lowers A to Z; search lowers every field
  // of every task, so this path skips the conversion to UTF-16 and back.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string lowered(text);
    for (char& c : lowered)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
  }
  if (!is_valid_utf8(text)) return std::string(text);
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.toLower(icu::Locale::getRoot());
  std::string lowered;
  unicode.toUTF8String(lowered);
  return lowered;
}

}  // namespace planner

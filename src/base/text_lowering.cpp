#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/text.h"

// Lowering needs ICU; it lies apart from the other text helpers so that a program that only
// trims and splits text does not load ICU.
namespace planner {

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

#include <algorithm>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include "base/text.h"

// Lowering needs ICU; it lies apart from the other text helpers so that a program that only
// trims and splits text does not load ICU.
namespace planner {

void append_unicode_lower(std::string& out, std::string_view text) {
  // Most text is ASCII, where the full mapping only lowers A to Z; search lowers every field
  // of every task, so this path skips ICU.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    const std::size_t start = out.size();
    out += text;
    for (std::size_t i = start; i < out.size(); ++i)
      if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    return;
  }
  if (!is_valid_utf8(text)) {
    out += text;
    return;
  }
  // Straight from UTF-8 into `out`, without a UTF-16 copy in between.
  const std::size_t start = out.size();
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

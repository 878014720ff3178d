#pragma once
// Unicode text helpers: validation, white space, lower-casing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planner {

bool is_valid_utf8(std::string_view text);
// The text with each ill-formed sequence (its longest well-formed start, or one byte) replaced
// by U+FFFD, for showing bytes that are not UTF-8.
std::string utf8_with_replacements(std::string_view text);
// Decodes the code point at `i` and moves `i` past it. An ill-formed sequence gives -1 and
// moves past its longest well-formed start (at least one byte), so no byte that could begin
// the next character is ever taken with it.
std::int32_t next_code_point(std::string_view text, std::size_t& i);
// Whether the code point has the Unicode White_Space property.
bool is_unicode_white_space(char32_t code_point);
// The text without Unicode white space at either end; absent when nothing is left.
std::optional<std::string> trimmed_non_empty(std::string_view text);
// The text without Unicode white space at either end (possibly empty).
std::string trim_unicode(std::string_view text);
// The words of the text, split at runs of Unicode white space.
std::vector<std::string> split_unicode_white_space(std::string_view text);
// Full Unicode lower-casing (one character may become several). Invalid UTF-8 is kept as is.
// The only helper here that needs ICU.
std::string to_unicode_lower(std::string_view text);
// The same lower-casing appended to `out`.
void append_unicode_lower(std::string& out, std::string_view text);

}  // namespace planner

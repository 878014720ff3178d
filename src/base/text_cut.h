#pragma once
// The start of a text that is shown in place of all of it (a row's label, a tooltip, what
// assistive tools are told), cut so that the work of showing it does not grow with the text.

#include <cstddef>
#include <string>
#include <string_view>

namespace planner {

// The longest start of `text` of at most `code_points` code points (an ill-formed byte
// sequence counts as one) that ends where a character a user sees ends: never inside a UTF-8
// sequence, and not between a letter and its combining marks or inside an emoji sequence,
// unless that one character alone is longer than the limit. The whole text when it is short
// enough. The cost follows `code_points`, not the text's length.
std::string_view text_cut(std::string_view text, std::size_t code_points);

inline constexpr std::string_view kCutMark = "\u2026";

// A copy of text_cut's start, followed by "…" when that is not the whole text.
std::string cut_copy(std::string_view text, std::size_t code_points);

}  // namespace planner

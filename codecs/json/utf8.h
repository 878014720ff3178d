#pragma once
// UTF-8 validation for the reader's hot path: ASCII runs are checked eight bytes at a time.

#include <string_view>

namespace planner::json {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool is_valid_utf8_fast(std::string_view text);

}  // namespace planner::json

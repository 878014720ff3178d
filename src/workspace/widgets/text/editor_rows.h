#pragma once
// The rows of a text being edited, wrapped at a width: broken after the last space that
// fits, a word wider than a row broken between two characters, and a line break ending a row.
// Every byte of the text belongs to a row or to the one space or line break between two
// rows, so that a caret can stand at any place of the text. When the text changes, only the
// rows from the change to where they meet the old ones again are wrapped anew, so that
// typing into a text of megabytes costs what one paragraph costs.

#include <cstddef>
#include <string_view>
#include <vector>

#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

// The rows of the whole text at most `width` wide; an empty text and a text ending in a line
// break end with an empty row. Never empty.
std::vector<TextSpan> wrap_for_editing(std::string_view text, float width, const TextMetrics& metrics);

// `removed` bytes at `at` replaced by `inserted` bytes.
struct TextChange {
  std::size_t at = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;
};

// The rows of the text after the change, from `rows` (the rows of the text before it).
void rewrap_after_change(std::vector<TextSpan>& rows, std::string_view text, TextChange change, float width,
                         const TextMetrics& metrics);

// A caret between two bytes of the text. Where a word is broken between two rows, the place
// is both the end of one and the start of the next: `at_row_end` puts the caret at the end.
struct CaretPlace {
  std::size_t at = 0;
  bool at_row_end = false;

  bool operator==(const CaretPlace&) const = default;
};

// The row the caret stands on.
std::size_t row_of_caret(const std::vector<TextSpan>& rows, CaretPlace caret);

// Whether row `row` ends where the next one starts (a word broken between them).
bool row_runs_on(const std::vector<TextSpan>& rows, std::size_t row);

// How far from the row's start the place `at` of the row lies.
float x_in_row(std::string_view text, TextSpan row, std::size_t at, const TextMetrics& metrics);

// The place of the row nearest to `x` from its start, between two characters as a user
// sees them.
CaretPlace place_at_x(std::string_view text, const std::vector<TextSpan>& rows, std::size_t row, float x,
                      const TextMetrics& metrics);

}  // namespace planner::workspace

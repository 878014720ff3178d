#pragma once
// Text layout: one row cut to a width, ending in "…" when it does not fit (button labels,
// chips, blocks and captions), or rows wrapped at spaces (messages).

#include <functional>
#include <string_view>
#include <vector>

#include "workspace/native/text_run.h"

namespace planner::workspace {

// Where a row that is too long may be cut.
enum class TextBreak : unsigned char { Anywhere, Words };

// How a font measures text: the width of a piece of one row and the height of a row.
struct TextMetrics {
  std::function<float(std::string_view)> width;
  float row_height = 0;
  // The toolkit font measured with, kept in the run for the painter (null in tests).
  ImFont* handle = nullptr;
};

inline constexpr std::string_view kEllipsis = "\u2026";

// The text on one row at most max_width wide: the whole first line when it fits, else its
// longest prefix (cut at a code point, or before a space for Words) followed by "…". A text
// with a line break shows its first line with "…". An empty text has no row.
TextRun layout_one_row(std::string_view text, FontChoice font, float max_width, TextBreak cut,
                       const TextMetrics& metrics);

// The text in rows at most max_width wide, broken at spaces and at line breaks; a word wider
// than a row gets a row of its own, cut with "…". An empty text has no rows.
std::vector<TextRun> layout_wrapped(std::string_view text, FontChoice font, float max_width,
                                    const TextMetrics& metrics);

}  // namespace planner::workspace

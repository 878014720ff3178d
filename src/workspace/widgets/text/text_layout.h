#pragma once
// Text layout: one row cut to a width, ending in "…" when it does not fit (button labels,
// chips, blocks and captions), or rows wrapped at spaces (messages). Texts may be of any
// length (a title from a file or a server has no limit): a row never measures or holds more
// than kRowCodePointLimit code points, so that the work and the toolkit's vertices of one
// row stay small however long the text.

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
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

// The most code points a row measures or shows: more than a row of any window holds, few
// enough that a row's glyphs stay far below the toolkit's 65536 vertices of one draw list.
inline constexpr std::size_t kRowCodePointLimit = 1024;

inline constexpr std::size_t kNoRowLimit = std::numeric_limits<std::size_t>::max();

// The text on one row at most max_width wide: the whole first line when it fits, else its
// longest prefix (cut at a code point, or before a space for Words) followed by "…". A text
// with a line break, or a line longer than kRowCodePointLimit code points, shows its start
// with "…". An empty text has no row.
TextRun layout_one_row(std::string_view text, FontChoice font, float max_width, TextBreak cut,
                       const TextMetrics& metrics);

// The longest start of the text with at most `code_points` code points on at most `lines`
// lines, followed by "…" when that is not the whole text (a tooltip's text, which the
// toolkit wraps itself).
std::string text_start(std::string_view text, std::size_t code_points, std::size_t lines);

// A row of a wrapped text: the bytes [begin, end) of the text.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;

  bool operator==(const TextSpan&) const = default;
};

// Where layout_wrapped breaks the text into at most `max_rows` rows; `cut_short` when text
// is left over.
struct WrappedSpans {
  std::vector<TextSpan> rows;
  bool cut_short = false;
};
WrappedSpans wrap_text(std::string_view text, float max_width, const TextMetrics& metrics,
                       std::size_t max_rows = kNoRowLimit);

// One row of wrap_text's rows as layout_wrapped lays it out; `last_of_cut` ends it in "…"
// (the last row of a text cut short).
TextRun layout_wrapped_row(std::string_view text, TextSpan row, bool last_of_cut, FontChoice font, float max_width,
                           const TextMetrics& metrics);

// The text in rows at most max_width wide, broken at spaces and at line breaks; a word wider
// than a row gets a row of its own, cut with "…". At most `max_rows` rows: the last ends in
// "…" when text is left over. An empty text has no rows.
std::vector<TextRun> layout_wrapped(std::string_view text, FontChoice font, float max_width, const TextMetrics& metrics,
                                    std::size_t max_rows = kNoRowLimit);

}  // namespace planner::workspace

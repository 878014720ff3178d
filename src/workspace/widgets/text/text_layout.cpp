#include "workspace/widgets/text/text_layout.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/text_cut.h"

namespace planner::workspace {

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The longest prefix of at most `limit` code points.
std::string_view code_point_prefix(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_continuation(text[i])) continue;
    if (count == limit) return text.substr(0, i);
    ++count;
  }
  return text;
}

// Byte offsets up to `head` (the end of the part of the line looked at) at which the line
// may be cut, longest last; the line's own end is none of them.
std::vector<std::size_t> cut_points(std::string_view line, std::size_t head, TextBreak cut) {
  std::vector<std::size_t> points;
  const std::size_t last = std::min(head + 1, line.size());
  for (std::size_t i = 1; i < last; ++i) {
    if (is_continuation(line[i])) continue;
    if (cut == TextBreak::Words && !is_blank(line[i])) continue;
    points.push_back(i);
  }
  return points;
}

std::string_view trim_end(std::string_view text) {
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string with_ellipsis(std::string_view text) { return std::string(trim_end(text)) + std::string(kEllipsis); }

// `line` (without its line break) on one row; "…" follows when `more` text follows it.
TextRun row_of(std::string_view line, bool more, FontChoice font, float max_width, TextBreak cut,
               const TextMetrics& metrics) {
  TextRun run;
  run.font = font;
  run.handle = metrics.handle;
  run.rows = 1;
  // Only the start of a very long line can be seen; the rest is never measured.
  const std::string_view head = code_point_prefix(line, kRowCodePointLimit);
  if (head.size() < line.size()) more = true;
  if (!more && metrics.width(line) <= max_width) {
    run.text = std::string(line);
  } else {
    // Widths grow with the prefix, so the longest fitting prefix is found by bisection.
    const std::vector<std::size_t> points = cut_points(line, head.size(), cut);
    std::string best(kEllipsis);
    std::size_t low = 0;
    std::size_t high = points.size();
    if (head.size() == line.size() && metrics.width(with_ellipsis(line)) <= max_width) {
      best = with_ellipsis(line);
      low = high;
    }
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      std::string candidate = with_ellipsis(line.substr(0, points[mid]));
      if (metrics.width(candidate) <= max_width) {
        best = std::move(candidate);
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    run.text = std::move(best);
  }
  run.size = {metrics.width(run.text), metrics.row_height};
  return run;
}

// Whether the bytes hold more code points than a row measures: such a piece is wider than
// any row and is not measured.
bool beyond_row_limit(std::string_view piece) { return piece.size() > 4 * kRowCodePointLimit; }

}  // namespace

TextRun layout_one_row(std::string_view text, FontChoice font, float max_width, TextBreak cut,
                       const TextMetrics& metrics) {
  if (text.empty()) {
    TextRun run;
    run.font = font;
    run.handle = metrics.handle;
    return run;
  }
  // A line break past what a row measures changes nothing it shows: the rest is not searched.
  const std::size_t looked_at = code_point_prefix(text, kRowCodePointLimit + 1).size();
  const std::size_t line_end = text.substr(0, looked_at).find('\n');
  if (line_end == std::string_view::npos) return row_of(text, false, font, max_width, cut, metrics);
  return row_of(text.substr(0, line_end), true, font, max_width, cut, metrics);
}

std::string text_start(std::string_view text, std::size_t code_points, std::size_t lines) {
  std::string_view start = text_cut(text, code_points);
  // Cut before the line break that would begin one line too many.
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (start[i] == '\n' && ++breaks == lines) {
      start = start.substr(0, i);
      break;
    }
  }
  if (start.size() == text.size()) return std::string(text);
  return with_ellipsis(start);
}

// The most bytes `rows` rows of wrap_text can take up, a row of one word wider than a row
// aside: a row is never beyond_row_limit unless it is one word, and a separator follows it.
std::size_t bytes_of_rows(std::size_t rows) {
  constexpr std::size_t kRow = 4 * kRowCodePointLimit + 2;
  return rows >= std::numeric_limits<std::size_t>::max() / kRow ? std::numeric_limits<std::size_t>::max() : rows * kRow;
}

WrappedSpans wrap_text(std::string_view text, float max_width, const TextMetrics& metrics, std::size_t max_rows) {
  WrappedSpans wrapped;
  if (text.empty() || max_rows == 0) {
    wrapped.cut_short = !text.empty();
    return wrapped;
  }
  // A few rows of a long text are found in its start: one row more than they can take up
  // leaves a word running past that start more than a row shows of it, so the rows and what
  // they show are the same as the whole text's.
  if (const std::size_t reach = max_rows == kNoRowLimit ? kNoRowLimit : bytes_of_rows(max_rows + 1);
      reach < text.size()) {
    std::size_t start = reach;
    while (start > 0 && is_continuation(text[start])) --start;
    wrapped = wrap_text(text.substr(0, start), max_width, metrics, max_rows);
    wrapped.cut_short = true;
    return wrapped;
  }
  auto full = [&] { return wrapped.rows.size() >= max_rows; };
  std::size_t at = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    // The row so far is [row_begin, row_end); it is empty while they are equal.
    std::size_t row_begin = at;
    std::size_t row_end = at;
    std::size_t word_begin = at;
    while (word_begin < end) {
      const std::size_t space = std::min(text.find(' ', word_begin), end);
      if (row_begin == row_end) {
        row_begin = word_begin;
      } else {
        const std::string_view longer = text.substr(row_begin, space - row_begin);
        if (beyond_row_limit(longer) || metrics.width(longer) > max_width) {
          wrapped.rows.push_back({row_begin, row_end});
          if (full()) {
            wrapped.cut_short = true;
            return wrapped;
          }
          row_begin = word_begin;
        }
      }
      row_end = space;
      word_begin = space + 1;
    }
    wrapped.rows.push_back({row_begin, row_end});
    if (end == text.size()) break;
    if (full()) {
      wrapped.cut_short = true;
      return wrapped;
    }
    at = end + 1;
  }
  return wrapped;
}

TextRun layout_wrapped_row(std::string_view text, TextSpan row, bool last_of_cut, FontChoice font, float max_width,
                           const TextMetrics& metrics) {
  const std::string_view piece = text.substr(row.begin, row.end - row.begin);
  if (piece.empty() && !last_of_cut) return layout_one_row(piece, font, max_width, TextBreak::Anywhere, metrics);
  return row_of(piece, last_of_cut, font, max_width, TextBreak::Anywhere, metrics);
}

std::vector<TextRun> layout_wrapped(std::string_view text, FontChoice font, float max_width, const TextMetrics& metrics,
                                    std::size_t max_rows) {
  const WrappedSpans wrapped = wrap_text(text, max_width, metrics, max_rows);
  std::vector<TextRun> rows;
  rows.reserve(wrapped.rows.size());
  for (std::size_t i = 0; i < wrapped.rows.size(); ++i) {
    const bool last_of_cut = wrapped.cut_short && i + 1 == wrapped.rows.size();
    rows.push_back(layout_wrapped_row(text, wrapped.rows[i], last_of_cut, font, max_width, metrics));
  }
  return rows;
}

}  // namespace planner::workspace

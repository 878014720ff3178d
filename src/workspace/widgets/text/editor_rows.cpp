#include "workspace/widgets/text/editor_rows.h"

#include <algorithm>

#include "base/text_clusters.h"

namespace planner::workspace {

namespace {

// A row never reaches further than this many bytes from its start: more code points than a
// row measures (kRowCodePointLimit) take at most four bytes each.
constexpr std::size_t kRowReach = 4 * kRowCodePointLimit + 1;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t code_points_in(std::string_view piece) {
  return static_cast<std::size_t>(
      std::count_if(piece.begin(), piece.end(), [](char c) { return !is_continuation(c); }));
}

bool fits(std::string_view piece, float width, const TextMetrics& metrics) {
  if (piece.size() > kRowReach || code_points_in(piece) > kRowCodePointLimit) return false;
  return metrics.width(piece) <= width;
}

struct NextRow {
  TextSpan row;
  // Where the row after it starts (meaningless for the last row).
  std::size_t next = 0;
  bool last = false;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The last of the increasing places `next` yields (kNone once there are no more) for which
// `fits_to` holds, or kNone. Widths grow with the row, so the steps double until a place
// fails and bisection finds the last that fits between: only about twice the row is read.
template <typename Next, typename Fits>
std::size_t last_fitting(Next next, Fits fits_to) {
  std::vector<std::size_t> places;
  auto place = [&](std::size_t index) {
    while (places.size() <= index) {
      const std::size_t found = next();
      if (found == kNone) return kNone;
      places.push_back(found);
    }
    return places[index];
  };
  std::size_t good = kNone;
  std::size_t bad = 0;
  for (std::size_t index = 0;; index = index == 0 ? 1 : 2 * index) {
    const std::size_t at = place(index);
    if (at == kNone) {
      bad = places.size();
      break;
    }
    if (!fits_to(at)) {
      bad = index;
      break;
    }
    good = index;
  }
  std::size_t low = good == kNone ? 0 : good + 1;
  std::size_t high = bad;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (fits_to(places[mid])) {
      good = mid;
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return good == kNone ? kNone : places[good];
}

// The row starting at `begin`, looking no further than kRowReach bytes ahead.
NextRow next_row(std::string_view text, std::size_t begin, float width, const TextMetrics& metrics) {
  const std::size_t reach = std::min(text.size(), begin + kRowReach);
  const std::size_t line_break = text.substr(begin, reach - begin).find('\n');
  const bool line_in_reach = line_break != std::string_view::npos || reach == text.size();
  const std::size_t line_end = line_break != std::string_view::npos ? begin + line_break : reach;
  const bool last_line = line_break == std::string_view::npos;
  auto fits_to = [&](std::size_t end) { return fits(text.substr(begin, end - begin), width, metrics); };

  // The places the row may end: before each space, and at the line's end.
  std::size_t scanned = begin;
  bool line_end_given = false;
  const auto next_end = [&]() -> std::size_t {
    const std::size_t space = text.substr(scanned, line_end - scanned).find(' ');
    if (space != std::string_view::npos) {
      scanned += space + 1;
      return scanned - 1;
    }
    scanned = line_end;
    if (!line_in_reach || line_end_given) return kNone;
    line_end_given = true;
    return line_end;
  };
  const std::size_t first_end = text.substr(begin, line_end - begin).find(' ');
  const std::size_t end = last_fitting(next_end, fits_to);
  if (end != kNone) {
    if (line_in_reach && end == line_end) return NextRow{{begin, end}, end + 1, last_line};
    return NextRow{{begin, end}, end + 1, false};
  }

  // Not even the first word fits: it is broken after the most characters that fit, at least
  // one, between two characters as a user sees them.
  const std::size_t word_end = first_end != std::string_view::npos ? begin + first_end : line_end;
  std::size_t code_point = begin;
  const auto next_code_point = [&]() -> std::size_t {
    if (code_point >= word_end) return kNone;
    ++code_point;
    while (code_point < word_end && is_continuation(text[code_point])) ++code_point;
    return code_point;
  };
  std::size_t cut = last_fitting(next_code_point, fits_to);
  if (cut != kNone && cut < text.size()) {
    // The last boundary before the code point after the cut: the cut itself when it is one.
    std::size_t after = cut + 1;
    while (after < text.size() && is_continuation(text[after])) ++after;
    cut = previous_cluster_boundary(text, after);
  }
  if (cut == kNone || cut <= begin) cut = std::min(next_cluster_boundary(text, begin), word_end);
  if (cut == word_end && word_end == line_end && line_in_reach) return NextRow{{begin, cut}, cut + 1, last_line};
  return NextRow{{begin, cut}, cut, false};
}

}  // namespace

std::vector<TextSpan> wrap_for_editing(std::string_view text, float width, const TextMetrics& metrics) {
  std::vector<TextSpan> rows;
  std::size_t at = 0;
  while (true) {
    const NextRow row = next_row(text, at, width, metrics);
    rows.push_back(row.row);
    if (row.last) return rows;
    at = row.next;
  }
}

void rewrap_after_change(std::vector<TextSpan>& rows, std::string_view text, TextChange change, float width,
                         const TextMetrics& metrics) {
  if (rows.empty()) {
    rows = wrap_for_editing(text, width, metrics);
    return;
  }
  // The row holding the change, and the row before it, which may take in the changed word;
  // a word broken over rows is wrapped from its start.
  const auto holding = std::upper_bound(rows.begin(), rows.end(), change.at,
                                        [](std::size_t at, const TextSpan& row) { return at < row.begin; });
  std::size_t from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(holding - rows.begin() - 1, 0));
  if (from > 0) --from;
  while (from > 0 && row_runs_on(rows, from - 1)) --from;
  while (from > 0 && row_runs_on(rows, from)) --from;

  // Rows starting after the removed bytes start `shift` further on, and wrap as before.
  const std::size_t unchanged_from = change.at + change.removed;
  auto shifted = [&](const TextSpan& row) {
    return TextSpan{row.begin - change.removed + change.inserted, row.end - change.removed + change.inserted};
  };
  std::size_t old = from + 1;
  while (old < rows.size() && rows[old].begin < unchanged_from) ++old;

  std::vector<TextSpan> wrapped(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(from));
  std::size_t at = rows[from].begin;
  while (true) {
    const NextRow row = next_row(text, at, width, metrics);
    wrapped.push_back(row.row);
    if (row.last) break;
    at = row.next;
    while (old < rows.size() && shifted(rows[old]).begin < at) ++old;
    if (old < rows.size() && shifted(rows[old]).begin == at) {
      for (; old < rows.size(); ++old) wrapped.push_back(shifted(rows[old]));
      break;
    }
  }
  rows = std::move(wrapped);
}

std::size_t row_of_caret(const std::vector<TextSpan>& rows, CaretPlace caret) {
  const auto after = std::upper_bound(rows.begin(), rows.end(), caret.at,
                                      [](std::size_t at, const TextSpan& row) { return at < row.begin; });
  std::size_t row = static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - rows.begin() - 1, 0));
  if (caret.at_row_end && row > 0 && rows[row].begin == caret.at && row_runs_on(rows, row - 1)) --row;
  return row;
}

bool row_runs_on(const std::vector<TextSpan>& rows, std::size_t row) {
  return row + 1 < rows.size() && rows[row].end == rows[row + 1].begin;
}

float x_in_row(std::string_view text, TextSpan row, std::size_t at, const TextMetrics& metrics) {
  const std::size_t end = std::clamp(at, row.begin, row.end);
  if (end == row.begin) return 0;
  return metrics.width(text.substr(row.begin, end - row.begin));
}

CaretPlace place_at_x(std::string_view text, const std::vector<TextSpan>& rows, std::size_t row, float x,
                      const TextMetrics& metrics) {
  const TextSpan span = rows[row];
  const std::vector<std::size_t> places = cluster_boundaries(text, span.begin, span.end);
  // The first place at or right of x, then the nearer of it and the one before.
  std::size_t low = 0;
  std::size_t high = places.size();
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (x_in_row(text, span, places[mid], metrics) < x)
      low = mid + 1;
    else
      high = mid;
  }
  std::size_t at = places.back();
  if (low < places.size()) {
    at = places[low];
    if (low > 0) {
      const float right = x_in_row(text, span, places[low], metrics);
      const float left = x_in_row(text, span, places[low - 1], metrics);
      if (x - left <= right - x) at = places[low - 1];
    }
  }
  return CaretPlace{at, at == span.end && row_runs_on(rows, row)};
}

}  // namespace planner::workspace

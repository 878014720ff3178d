/*
 * Works on a string, a selection of byte offsets and the wrapped rows, all owned by the caller.
 * Caret moves only read the text and rows; edits change the string and the selection together and
 * return the offset, bytes removed and bytes added. The edits do not touch the rows, so the rows
 * must match the new text before the next caret move. Each edit also drops the remembered
 * horizontal position.
 */
#include "workspace/widgets/text/text_editing.h"

#include <algorithm>

#include "base/text_clusters.h"

namespace planner::workspace {

namespace {

// Bytes of a multi-byte UTF-8 character are all 0x80 or above, so word scans that go byte by byte
// never stop inside one.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Leaves wanted_x alone, so that a run of vertical moves can go on sharing it.
void place_caret(TextSelection& selection, CaretPlace caret, bool extend) {
  selection.caret = caret;
  if (!extend) selection.anchor = caret.at;
}

// The row `count` rows above (negative) or below the caret's, at the x it keeps; before the
// first row the text's start, after the last its end.
CaretPlace vertical_move(const TextSelection& selection, std::string_view text, const std::vector<TextSpan>& rows,
                         std::ptrdiff_t count, float x, const TextMetrics& metrics) {
  // Signed, since the target may fall below zero: from row 1, five rows up gives -4, which lands
  // on the text's start.
  const auto row = static_cast<std::ptrdiff_t>(row_of_caret(rows, selection.caret));
  const std::ptrdiff_t target = row + count;
  if (target < 0) return CaretPlace{0, false};
  if (target >= static_cast<std::ptrdiff_t>(rows.size())) return CaretPlace{text.size(), false};
  return place_at_x(text, rows, static_cast<std::size_t>(target), x, metrics);
}

// Needs begin <= end, both within the text. The selection is empty afterwards, at the place of the
// cut.
TextChange erase(std::string& text, TextSelection& selection, std::size_t begin, std::size_t end) {
  text.erase(begin, end - begin);
  selection = TextSelection{CaretPlace{begin, false}, begin, -1};
  return TextChange{begin, end - begin, 0};
}

}  // namespace

void move_caret(TextSelection& selection, std::string_view text, const std::vector<TextSpan>& rows, CaretMove move,
                bool extend, std::size_t page_rows, const TextMetrics& metrics) {
  const bool vertical =
      move == CaretMove::Up || move == CaretMove::Down || move == CaretMove::PageUp || move == CaretMove::PageDown;
  // Any sideways move forgets the column; the next vertical move measures it afresh.
  if (!vertical) selection.wanted_x = -1;
  const std::size_t at = selection.caret.at;
  switch (move) {
    case CaretMove::Left:
      // With bytes 3 to 8 selected, Left goes to 3 and Right to 8, without stepping over a
      // character.
      if (!extend && !selection.empty()) return place_caret(selection, {selection.begin(), false}, false);
      return place_caret(selection, {previous_cluster_boundary(text, at), false}, extend);
    case CaretMove::Right:
      if (!extend && !selection.empty()) return place_caret(selection, {selection.end(), false}, false);
      return place_caret(selection, {next_cluster_boundary(text, at), false}, extend);
    case CaretMove::WordLeft:
      return place_caret(selection, {word_start_before(text, at), false}, extend);
    case CaretMove::WordRight:
      return place_caret(selection, {word_end_after(text, at), false}, extend);
    case CaretMove::Up:
    case CaretMove::Down:
    case CaretMove::PageUp:
    case CaretMove::PageDown: {
      // Measured on the first vertical move only, so a caret at x 120 that passes through a row 40
      // wide returns to about 120 on a longer one. The rows must not be empty, even for an empty
      // text, as they are indexed here.
      if (selection.wanted_x < 0) {
        const TextSpan row = rows[row_of_caret(rows, selection.caret)];
        selection.wanted_x = x_in_row(text, row, at, metrics);
      }
      // At least one row, so a page move with zero page_rows still moves; signed before it is
      // negated for PageUp.
      const auto page = static_cast<std::ptrdiff_t>(std::max<std::size_t>(page_rows, 1));
      const std::ptrdiff_t count = move == CaretMove::Up       ? -1
                                   : move == CaretMove::Down   ? 1
                                   : move == CaretMove::PageUp ? -page
                                                               : page;
      return place_caret(selection, vertical_move(selection, text, rows, count, selection.wanted_x, metrics), extend);
    }
    case CaretMove::RowStart:
      return place_caret(selection, {rows[row_of_caret(rows, selection.caret)].begin, false}, extend);
    case CaretMove::RowEnd: {
      const std::size_t row = row_of_caret(rows, selection.caret);
      // A row's end may share its offset with the next row's start, so the flag goes along with
      // the offset to tell the two apart.
      return place_caret(selection, {rows[row].end, row_runs_on(rows, row)}, extend);
    }
    case CaretMove::TextStart:
      return place_caret(selection, {0, false}, extend);
    case CaretMove::TextEnd:
      return place_caret(selection, {text.size(), false}, extend);
  }
}

void keep_inside(TextSelection& selection, std::string_view text) {
  auto inside = [&](std::size_t at) {
    // An offset within a character steps back to its first byte: in C3 A9, offset 1 becomes 0.
    // This respects code points, not whole clusters.
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && is_continuation(text[at])) --at;
    return at;
  };
  selection.caret.at = inside(selection.caret.at);
  selection.anchor = inside(selection.anchor);
}

void select_all(TextSelection& selection, std::string_view text) {
  selection = TextSelection{CaretPlace{text.size(), false}, 0, -1};
}

void select_word(TextSelection& selection, std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  // In "Buy milk", offset 5 selects 4 to 8; offset 3, at the space, touches "Buy" and selects 0 to
  // 3.
  std::size_t begin = at;
  while (begin > 0 && !is_blank(text[begin - 1])) --begin;
  std::size_t end = at;
  while (end < text.size() && !is_blank(text[end])) ++end;
  selection = TextSelection{CaretPlace{end, false}, begin, -1};
}

std::size_t word_start_before(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  while (at > 0 && is_blank(text[at - 1])) --at;
  while (at > 0 && !is_blank(text[at - 1])) --at;
  return at;
}

std::size_t word_end_after(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  while (at < text.size() && !is_blank(text[at])) ++at;
  // The loops skip an offset already past the end, so it is clamped here.
  return std::min(at, text.size());
}

TextChange replace_selection(std::string& text, TextSelection& selection, std::string_view with) {
  // Both offsets are taken before the selection is overwritten. Replacing 4 to 8 with "tea" leaves
  // the caret at 7 and returns {4, 4, 3}; an empty selection makes it a plain insertion.
  const std::size_t begin = selection.begin();
  const std::size_t removed = selection.end() - begin;
  text.replace(begin, removed, with);
  const std::size_t caret = begin + with.size();
  selection = TextSelection{CaretPlace{caret, false}, caret, -1};
  return TextChange{begin, removed, with.size()};
}

std::optional<TextChange> erase_backward(std::string& text, TextSelection& selection, bool word) {
  // An existing selection is erased as it stands, whatever `word` says.
  if (!selection.empty()) return erase(text, selection, selection.begin(), selection.end());
  const std::size_t at = selection.caret.at;
  if (at == 0) return std::nullopt;
  return erase(text, selection, word ? word_start_before(text, at) : previous_cluster_boundary(text, at), at);
}

std::optional<TextChange> erase_forward(std::string& text, TextSelection& selection, bool word) {
  if (!selection.empty()) return erase(text, selection, selection.begin(), selection.end());
  const std::size_t at = selection.caret.at;
  if (at >= text.size()) return std::nullopt;
  return erase(text, selection, at, word ? word_end_after(text, at) : next_cluster_boundary(text, at));
}

std::string typed_character(char32_t c) {
  // Newline and tab are refused too. An empty result should not be passed on to replace_selection,
  // which would then delete the selection.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {};
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC gives E2 82 AC: the top four bits, then two groups of six.
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

}  // namespace planner::workspace

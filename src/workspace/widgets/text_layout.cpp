/*
 * Fits text into rows by measuring candidate strings with the caller's width function, so no font
 * is needed here. layout_one_row keeps a first line that fits and otherwise searches the possible
 * cuts for the longest prefix that fits with the ellipsis. layout_wrapped gathers words into rows
 * and passes each finished row through layout_one_row, which cuts a word too wide for it.
 */
#include "workspace/widgets/text_layout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace planner::workspace {

namespace {

// UTF-8 bytes after the first of a code point have the form 10xxxxxx; a cut before one would split
// the character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets at which the text may be cut, longest last.
std::vector<std::size_t> cut_points(std::string_view line, TextBreak cut) {
  std::vector<std::size_t> points;
  // Offset 0 and the full length are left out: the bare ellipsis and the whole line are handled by
  // the caller.
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (is_continuation(line[i])) continue;
    if (cut == TextBreak::Words && line[i] != ' ' && line[i] != '\t') continue;
    points.push_back(i);
  }
  return points;
}

std::string_view trim_end(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

TextRun layout_one_row(std::string_view text, FontChoice font, float max_width, TextBreak cut,
                       const TextMetrics& metrics) {
  TextRun run;
  run.font = font;
  run.handle = metrics.handle;
  if (text.empty()) return run;
  run.rows = 1;

  const std::size_t line_end = text.find('\n');
  const std::string_view line = text.substr(0, line_end);
  const bool more_lines = line_end != std::string_view::npos;
  if (!more_lines && metrics.width(line) <= max_width) {
    run.text = std::string(line);
  } else {
    // Widths grow with the prefix, so the longest fitting prefix is found by bisection.
    const std::vector<std::size_t> points = cut_points(line, cut);
    // The fallback when no cut fits. It is not measured, so the result can be wider than
    // max_width.
    std::string best(kEllipsis);
    std::size_t low = 0;
    std::size_t high = points.size();
    // With more lines below, even a first line that fits needs the ellipsis. Setting low to high
    // skips the search.
    if (more_lines && metrics.width(std::string(trim_end(line)) + std::string(kEllipsis)) <= max_width) {
      best = std::string(trim_end(line)) + std::string(kEllipsis);
      low = high;
    }
    // Cuts before low fit and those from high on do not. "Inbox" at 10 a character in 49 has cuts
    // 1 to 4: "Inb…" is 40 and fits, "Inbo…" is 50 and does not, so "Inb…" stays.
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      std::string candidate = std::string(trim_end(line.substr(0, points[mid]))) + std::string(kEllipsis);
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

std::vector<TextRun> layout_wrapped(std::string_view text, FontChoice font, float max_width,
                                    const TextMetrics& metrics) {
  std::vector<TextRun> rows;
  std::size_t at = 0;
  // The bound includes text.size() so that a trailing line break still yields a last, empty row.
  while (at <= text.size() && !text.empty()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    std::string row;
    while (!line.empty()) {
      const std::size_t space = line.find(' ');
      const std::string_view word = line.substr(0, space);
      std::string longer = row.empty() ? std::string(word) : row + " " + std::string(word);
      // An empty row takes its word whatever the width, so each pass uses up a word and the loop
      // ends.
      if (!row.empty() && metrics.width(longer) > max_width) {
        rows.push_back(layout_one_row(row, font, max_width, TextBreak::Anywhere, metrics));
        longer = std::string(word);
      }
      row = std::move(longer);
      line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    // Also runs for a blank line, which keeps its place as an empty run.
    rows.push_back(layout_one_row(row, font, max_width, TextBreak::Anywhere, metrics));
    if (end == text.size()) break;
    at = end + 1;
  }
  return rows;
}

}  // namespace planner::workspace

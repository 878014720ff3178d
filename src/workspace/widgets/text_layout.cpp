#include "workspace/widgets/text_layout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace planner::workspace {

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets at which the text may be cut, longest last.
std::vector<std::size_t> cut_points(std::string_view line, TextBreak cut) {
  std::vector<std::size_t> points;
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
    std::string best(kEllipsis);
    std::size_t low = 0;
    std::size_t high = points.size();
    if (more_lines && metrics.width(std::string(trim_end(line)) + std::string(kEllipsis)) <= max_width) {
      best = std::string(trim_end(line)) + std::string(kEllipsis);
      low = high;
    }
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

std::vector<TextRun> layout_wrapped(std::string_view text, FontChoice font, float max_width, const TextMetrics& metrics) {
  std::vector<TextRun> rows;
  std::size_t at = 0;
  while (at <= text.size() && !text.empty()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    std::string row;
    while (!line.empty()) {
      const std::size_t space = line.find(' ');
      const std::string_view word = line.substr(0, space);
      std::string longer = row.empty() ? std::string(word) : row + " " + std::string(word);
      if (!row.empty() && metrics.width(longer) > max_width) {
        rows.push_back(layout_one_row(row, font, max_width, TextBreak::Anywhere, metrics));
        longer = std::string(word);
      }
      row = std::move(longer);
      line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    rows.push_back(layout_one_row(row, font, max_width, TextBreak::Anywhere, metrics));
    if (end == text.size()) break;
    at = end + 1;
  }
  return rows;
}

namespace {

// Cuts a word wider than a row into rows, between code points; the last piece stays open.
void cut_long_word(std::string_view word, float max_width, const TextMetrics& metrics, std::vector<std::string>& rows,
                   std::string& open_row) {
  std::size_t start = 0;
  for (std::size_t i = 1; i <= word.size(); ++i) {
    if (i < word.size() && is_continuation(word[i])) continue;
    if (metrics.width(word.substr(start, i - start)) <= max_width) continue;
    // Up to the previous code point fits (or a single code point, which goes alone).
    std::size_t end = i - 1;
    while (end > start && is_continuation(word[end])) --end;
    if (end <= start) end = i;
    rows.emplace_back(word.substr(start, end - start));
    start = end;
  }
  open_row = std::string(word.substr(start));
}

}  // namespace

std::vector<std::string> wrap_text_rows(std::string_view text, float max_width, const TextMetrics& metrics) {
  std::vector<std::string> rows;
  if (text.empty()) return rows;
  std::size_t line_start = 0;
  while (line_start <= text.size()) {
    const std::size_t line_end = std::min(text.find('\n', line_start), text.size());
    const std::string_view line = text.substr(line_start, line_end - line_start);
    std::string row;
    std::size_t at = 0;
    while (at <= line.size()) {
      const std::size_t space = std::min(line.find(' ', at), line.size());
      const std::string_view word = line.substr(at, space - at);
      std::string candidate = row.empty() ? std::string(word) : row + " " + std::string(word);
      if (row.empty() || metrics.width(candidate) <= max_width) {
        row = std::move(candidate);
      } else {
        rows.push_back(std::move(row));
        row = std::string(word);
      }
      if (metrics.width(row) > max_width) {
        const std::string long_word = std::move(row);
        cut_long_word(long_word, max_width, metrics, rows, row);
      }
      at = space + 1;
    }
    rows.push_back(std::move(row));
    line_start = line_end + 1;
  }
  return rows;
}

}  // namespace planner::workspace

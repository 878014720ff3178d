#include "workspace/widgets/text/wrapped_rows.h"

#include <algorithm>

namespace planner::workspace {

WrappedRows measure_wrapped_rows(std::string_view text, FontChoice font, float max_width, const TextMetrics& metrics,
                                 std::size_t max_rows) {
  WrappedRows rows;
  rows.spans = wrap_text(text, max_width, metrics, max_rows);
  const std::size_t count = rows.spans.rows.size();
  for (std::size_t i = 0; i < count; ++i) {
    const bool last_of_cut = rows.spans.cut_short && i + 1 == count;
    const TextRun row = layout_wrapped_row(text, rows.spans.rows[i], last_of_cut, font, max_width, metrics);
    rows.widest = std::max(rows.widest, row.size.x);
  }
  return rows;
}

const WrappedRows& WrappedRowsCache::rows(std::string_view text, FontChoice font, float max_width,
                                          const TextMetrics& metrics) {
  if (text.size() <= kKeptFrom) {
    short_text_ = measure_wrapped_rows(text, font, max_width, metrics);
    return short_text_;
  }
  ++clock_;
  for (Entry& entry : entries_) {
    if (entry.font == font && entry.max_width == max_width && entry.text == text) {
      entry.used = clock_;
      return entry.rows;
    }
  }
  if (entries_.size() >= kTexts) {
    const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                         [](const Entry& a, const Entry& b) { return a.used < b.used; });
    entries_.erase(oldest);
  }
  entries_.push_back(
      Entry{std::string(text), font, max_width, measure_wrapped_rows(text, font, max_width, metrics), clock_});
  return entries_.back().rows;
}

}  // namespace planner::workspace

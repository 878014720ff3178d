/*
 * Breaks texts into rows, finds the widest row and keeps the results for long texts from one call
 * to the next. A lookup sends a short text straight to measuring and a long one through the kept
 * entries, which match on font, width and text; a miss measures the text and stores it. A counter
 * that ticks once per long lookup stamps the entries, so the smallest stamp marks the one to drop.
 */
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
    // Laid out and not just measured, because a word too wide for its row counts at its cut width,
    // ellipsis included.
    const TextRun row = layout_wrapped_row(text, rows.spans.rows[i], last_of_cut, font, max_width, metrics);
    rows.widest = std::max(rows.widest, row.size.x);
  }
  return rows;
}

WrappedRows WrappedRowsCache::measured(std::string_view text, FontChoice font, float max_width,
                                       const TextMetrics& metrics) {
  ++work_.measured;
  return measure_wrapped_rows(text, font, max_width, metrics);
}

bool WrappedRowsCache::holds(const Entry& entry, const SharedText& text) {
  if (entry.shared != (text.owner != nullptr)) return false;
  if (!entry.shared) {
    // Differing lengths settle the matter without reading or counting any bytes.
    if (entry.copy.size() != text.text.size()) return false;
    work_.compared_bytes += text.text.size();
    return entry.copy == text.text;
  }
  // The same living owner and the same bytes of it are the same text.
  return same_living_owner(entry.owner, text.owner) && entry.text.data() == text.text.data() &&
         entry.text.size() == text.text.size();
}

const WrappedRows& WrappedRowsCache::rows(const SharedText& text, FontChoice font, float max_width,
                                          const TextMetrics& metrics) {
  if (text.text.size() <= kKeptFrom) {
    short_text_ = measured(text.text, font, max_width, metrics);
    return short_text_;
  }
  ++clock_;
  // The rows of a value no longer held are never asked for again.
  std::erase_if(entries_, [](const Entry& entry) { return entry.shared && entry.owner.expired(); });
  for (Entry& entry : entries_) {
    // The width must match exactly, so one text drawn at two widths takes two entries.
    if (entry.font == font && entry.max_width == max_width && holds(entry, text)) {
      entry.used = clock_;
      return entry.rows;
    }
  }
  if (entries_.size() >= kTexts) {
    const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                         [](const Entry& a, const Entry& b) { return a.used < b.used; });
    entries_.erase(oldest);
  }
  Entry entry;
  entry.shared = text.owner != nullptr;
  // A weak reference: keeping the rows does not keep the text's value alive.
  entry.owner = text.owner;
  if (entry.shared) {
    entry.text = text.text;
  } else {
    entry.copy = std::string(text.text);
  }
  entry.font = font;
  entry.max_width = max_width;
  entry.rows = measured(text.text, font, max_width, metrics);
  entry.used = clock_;
  entries_.push_back(std::move(entry));
  return entries_.back().rows;
}

}  // namespace planner::workspace

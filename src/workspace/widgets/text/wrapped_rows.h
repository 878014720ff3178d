#pragma once
// The rows of a wrapped text and the widest of them. A long text (a description of
// megabytes) is broken into rows once and kept while it is drawn at the same width in the
// same font, so that a frame lays out only the rows it shows.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/widgets/text/shared_text.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

struct WrappedRows {
  WrappedSpans spans;
  // The widest row as layout_wrapped_row lays it out.
  float widest = 0;
};

// wrap_text's rows of the text (at most `max_rows`) and the widest of them, measured now.
WrappedRows measure_wrapped_rows(std::string_view text, FontChoice font, float max_width, const TextMetrics& metrics,
                                 std::size_t max_rows = kNoRowLimit);

class WrappedRowsCache {
 public:
  // Texts at most this long are measured again in each frame, which costs less than a copy.
  static constexpr std::size_t kKeptFrom = 8 * 1024;
  static constexpr std::size_t kTexts = 8;

  // measure_wrapped_rows of the text, kept for a text longer than kKeptFrom bytes; the least
  // recently used of kTexts kept texts makes room for a new one. Valid until the next call.
  // A text of no shared value is copied and compared whole in each frame (it may have
  // changed in place); a shared text is known again by its value's identity, so that a frame
  // costs the same for a text of any length.
  const WrappedRows& rows(const SharedText& text, FontChoice font, float max_width, const TextMetrics& metrics);
  const WrappedRows& rows(std::string_view text, FontChoice font, float max_width, const TextMetrics& metrics) {
    return rows(SharedText{text, nullptr}, font, max_width, metrics);
  }

  // The work done so far, for tests: texts measured and bytes of kept copies compared.
  struct Work {
    std::size_t measured = 0;
    std::size_t compared_bytes = 0;
  };
  Work work() const { return work_; }

 private:
  struct Entry {
    // The shared value the text lies in and where in it, or (not shared) the text's copy.
    std::weak_ptr<const void> owner;
    bool shared = false;
    std::string_view text;
    std::string copy;
    FontChoice font;
    float max_width = 0;
    WrappedRows rows;
    std::uint64_t used = 0;
  };
  bool holds(const Entry& entry, const SharedText& text);
  WrappedRows measured(std::string_view text, FontChoice font, float max_width, const TextMetrics& metrics);

  std::vector<Entry> entries_;
  WrappedRows short_text_;
  std::uint64_t clock_ = 0;
  Work work_;
};

}  // namespace planner::workspace

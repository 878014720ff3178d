/*
 * Finds where grapheme clusters begin and end by asking ICU's character break iterator, and steps
 * by UTF-8 code points where ICU gives no usable answer: a text too long for its 32-bit offsets,
 * an iterator that failed to open, or a result that makes no progress. The single-step functions
 * open a new iterator for a call, while cluster_boundaries walks its whole range with one.
 */
#include "base/text_clusters.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace planner {

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The next code point start after `at`: what is left when the break rules cannot be read.
std::size_t next_code_point(std::string_view text, std::size_t at) {
  // Starting at `at` + 1 gives progress of at least one byte even in malformed text. From 0 in "é"
  // (C3 A9), index 1 is a continuation byte, so the result is 2.
  std::size_t next = at + 1;
  while (next < text.size() && is_continuation(text[next])) ++next;
  return next;
}

std::size_t previous_code_point(std::string_view text, std::size_t at) {
  // `at` must be above 0, or the subtraction wraps; previous_cluster_boundary returns before this
  // for 0.
  std::size_t previous = at - 1;
  while (previous > 0 && is_continuation(text[previous])) --previous;
  return previous;
}

// A character break iterator over the text; `failed` when ICU could not open one.
class ClusterBreaks {
 public:
  // An early return leaves failed() true. ICU reads the bytes in place, so the text must outlive
  // this object.
  explicit ClusterBreaks(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())) return;
    text_ = utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status_);
    if (U_FAILURE(status_)) return;
    breaks_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status_);
    if (U_FAILURE(status_)) return;
    ubrk_setUText(breaks_, text_, &status_);
  }
  ~ClusterBreaks() {
    if (breaks_ != nullptr) ubrk_close(breaks_);
    if (text_ != nullptr) utext_close(text_);
  }
  ClusterBreaks(const ClusterBreaks&) = delete;
  ClusterBreaks& operator=(const ClusterBreaks&) = delete;

  // A text refused for its size leaves status_ at success; the null iterator is what shows that
  // failure.
  bool failed() const { return U_FAILURE(status_) || breaks_ == nullptr; }
  // ICU's native indexes of a UTF-8 text are byte offsets.
  std::int32_t following(std::size_t at) { return ubrk_following(breaks_, static_cast<std::int32_t>(at)); }
  std::int32_t preceding(std::size_t at) { return ubrk_preceding(breaks_, static_cast<std::int32_t>(at)); }

 private:
  UErrorCode status_ = U_ZERO_ERROR;
  UText* text_ = nullptr;
  UBreakIterator* breaks_ = nullptr;
};

// ICU's break iterators count in 32-bit offsets.
bool beyond_break_offsets(std::string_view text) {
  return text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

std::size_t next_cluster_boundary(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  if (beyond_break_offsets(text)) return next_code_point(text, at);
  ClusterBreaks breaks(text);
  if (breaks.failed()) return next_code_point(text, at);
  const std::int32_t next = breaks.following(at);
  // Insisting on a result beyond `at` keeps a caller that loops over boundaries moving.
  if (next == UBRK_DONE || static_cast<std::size_t>(next) <= at) return next_code_point(text, at);
  return static_cast<std::size_t>(next) > text.size() ? text.size() : static_cast<std::size_t>(next);
}

std::size_t previous_cluster_boundary(std::string_view text, std::size_t at) {
  if (at == 0) return 0;
  if (at > text.size()) return text.size();
  if (beyond_break_offsets(text)) return previous_code_point(text, at);
  ClusterBreaks breaks(text);
  if (breaks.failed()) return previous_code_point(text, at);
  const std::int32_t previous = breaks.preceding(at);
  if (previous == UBRK_DONE || previous < 0 || static_cast<std::size_t>(previous) >= at)
    return previous_code_point(text, at);
  return static_cast<std::size_t>(previous);
}

std::vector<std::size_t> cluster_boundaries(std::string_view text, std::size_t begin, std::size_t end) {
  end = end > text.size() ? text.size() : end;
  std::vector<std::size_t> boundaries{begin};
  if (begin >= end) return boundaries;
  ClusterBreaks breaks(text);
  const bool by_code_point = beyond_break_offsets(text) || breaks.failed();
  std::size_t at = begin;
  while (at < end) {
    std::size_t next = next_code_point(text, at);
    if (!by_code_point) {
      const std::int32_t following = breaks.following(at);
      if (following != UBRK_DONE && static_cast<std::size_t>(following) > at)
        next = static_cast<std::size_t>(following);
    }
    at = next < end ? next : end;
    boundaries.push_back(at);
  }
  return boundaries;
}

}  // namespace planner

#include "base/text_cut.h"

#include "base/text.h"
#include "base/text_clusters.h"

namespace planner {

namespace {

// How far past the cut the character breaks are looked at: enough for any emoji sequence of
// the standard, bounded so that a run of combining marks does not make the cut cost more.
constexpr std::size_t kClusterLookahead = 32;

// The offset `count` code points after `at` (or the text's end).
std::size_t skip_code_points(std::string_view text, std::size_t at, std::size_t count) {
  for (std::size_t i = 0; i < count && at < text.size(); ++i) (void)next_code_point(text, at);
  return at;
}

}  // namespace

std::string_view text_cut(std::string_view text, std::size_t code_points) {
  const std::size_t end = skip_code_points(text, 0, code_points);
  if (end >= text.size()) return text;
  // The breaks around the cut depend on a few characters either side of it only.
  const std::string_view near = text.substr(0, skip_code_points(text, end, kClusterLookahead));
  const std::size_t boundary = previous_cluster_boundary(near, skip_code_points(near, end, 1));
  // A character that began before the cut goes; one that alone fills the limit is cut.
  if (boundary == 0 || boundary > end) return text.substr(0, end);
  return text.substr(0, boundary);
}

std::string cut_copy(std::string_view text, std::size_t code_points) {
  const std::string_view start = text_cut(text, code_points);
  std::string copy(start);
  if (start.size() < text.size()) copy += kCutMark;
  return copy;
}

}  // namespace planner

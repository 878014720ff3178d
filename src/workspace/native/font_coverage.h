#pragma once
// Which characters a TrueType file has a glyph for, read from its character map, so that
// the window can bake any of them when a text needs it.

#include <span>
#include <vector>

namespace planner::workspace {

// The code points first..last, both included.
struct CodeRange {
  char32_t first = 0;
  char32_t last = 0;

  bool operator==(const CodeRange&) const = default;
};

// The code points the file's Unicode character map gives a glyph (not the missing glyph),
// as sorted ranges that neither overlap nor touch. Empty for a file without one (or one
// that is cut short).
std::vector<CodeRange> font_coverage(std::span<const unsigned char> ttf);

// Whether `ranges` (as font_coverage returns them) hold the code point.
bool covers(const std::vector<CodeRange>& ranges, char32_t code_point);

}  // namespace planner::workspace

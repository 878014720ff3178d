/*
 * Reads a TrueType file's character map and gives the code points that have a glyph as sorted,
 * separate ranges, which covers() then searches. font_coverage goes from the table directory to
 * the cmap table, picks one Unicode subtable and hands it to the reader for its format. Both
 * readers fetch numbers through Bytes and gather code points in a RangeCollector. When a reader
 * runs past the end of the file, it returns no ranges at all rather than a partial list.
 */
#include "workspace/native/font_coverage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace planner::workspace {

namespace {

// Big-endian reads that give nothing past the end, so a damaged file yields no coverage
// rather than a read out of bounds.
class Bytes {
 public:
  explicit Bytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> u16(std::size_t at) const {
    // The first test keeps the subtraction from wrapping round when the position is past the end.
    // With 10 bytes, position 8 is the last that can be read.
    if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    return static_cast<std::uint32_t>(bytes_[at] << 8 | bytes_[at + 1]);
  }
  std::optional<std::uint32_t> u32(std::size_t at) const {
    const auto high = u16(at);
    const auto low = u16(at + 2);
    if (!high || !low) return std::nullopt;
    // The halves 0x0001 and 0xD538 make 0x1D538.
    return *high << 16 | *low;
  }

 private:
  // A view only: the font's bytes must outlive this object.
  std::span<const unsigned char> bytes_;
};

class RangeCollector {
 public:
  // Extends the last range when the new one touches it, so 65, 66 and 67 added singly become one
  // range from 65 to 67.
  void add(char32_t first, char32_t last) {
    if (!ranges_.empty() && first <= ranges_.back().last + 1) {
      ranges_.back().last = std::max(ranges_.back().last, last);
    } else {
      ranges_.push_back({first, last});
    }
  }
  std::vector<CodeRange> take() {
    // The map's segments are sorted, but a file may not keep to that.
    std::sort(ranges_.begin(), ranges_.end(), [](CodeRange a, CodeRange b) { return a.first < b.first; });
    std::vector<CodeRange> merged;
    for (const CodeRange range : ranges_) {
      if (!merged.empty() && range.first <= merged.back().last + 1) {
        merged.back().last = std::max(merged.back().last, range.last);
      } else {
        merged.push_back(range);
      }
    }
    return merged;
  }

 private:
  std::vector<CodeRange> ranges_;
};

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Format 12: groups of consecutive code points mapped to consecutive glyphs.
std::vector<CodeRange> segmented_coverage(const Bytes& file, std::size_t table) {
  RangeCollector ranges;
  const auto groups = file.u32(table + 12);
  if (!groups) return {};
  // The count comes from the file and may be far too large; the first group past the end stops the
  // loop.
  for (std::uint32_t group = 0; group < *groups; ++group) {
    const std::size_t at = table + 16 + 12 * static_cast<std::size_t>(group);
    const auto first = file.u32(at);
    const auto last = file.u32(at + 4);
    const auto glyph = file.u32(at + 8);
    if (!first || !last || !glyph) return {};
    if (*first > *last || *first > kLastCodePoint) continue;
    // Glyph 0 is the missing glyph: a group that starts at it maps its first code point to nothing.
    const char32_t from = *first + (*glyph == 0 ? 1 : 0);
    const char32_t to = std::min<char32_t>(*last, kLastCodePoint);
    // A group of one code point that starts at glyph 0 ends up empty here: for 32 alone, from is
    // 33 and to is 32.
    if (from <= to) ranges.add(from, to);
  }
  return ranges.take();
}

// Format 4: segments of the first plane, each mapped by a delta or through a glyph array.
std::vector<CodeRange> segment_delta_coverage(const Bytes& file, std::size_t table) {
  RangeCollector ranges;
  // The file stores twice the number of segments, hence the halving below.
  const auto doubled = file.u16(table + 6);
  if (!doubled) return {};
  const std::size_t segments = *doubled / 2;
  const std::size_t ends = table + 14;
  // The extra 2 skips a padding word between the arrays. With 3 segments, ends lie at 14, starts
  // at 22, deltas at 28 and offsets at 34 from the table.
  const std::size_t starts = ends + 2 * segments + 2;
  const std::size_t deltas = starts + 2 * segments;
  const std::size_t offsets = deltas + 2 * segments;
  for (std::size_t segment = 0; segment < segments; ++segment) {
    const auto end = file.u16(ends + 2 * segment);
    const auto start = file.u16(starts + 2 * segment);
    const auto delta = file.u16(deltas + 2 * segment);
    const std::size_t offset_at = offsets + 2 * segment;
    const auto offset = file.u16(offset_at);
    if (!end || !start || !delta || !offset) return {};
    // The counter is wider than 16 bits, so it can't wrap at an end of 0xFFFF. That value itself
    // is left out, as it only closes the segment list.
    for (std::uint32_t c = *start; c <= *end && c < 0xFFFF; ++c) {
      std::uint32_t glyph = 0;
      if (*offset == 0) {
        // The sum is taken modulo 65536, which lets a delta act as negative: 0x41 + 0xFFE0 gives
        // glyph 0x21.
        glyph = (c + *delta) & 0xFFFF;
      } else {
        // The offset counts from its own place in the file, not from the start of the table.
        const auto mapped = file.u16(offset_at + *offset + 2 * (c - *start));
        if (!mapped) return {};
        // A stored 0 means no glyph, so the delta must not be added, or it would look like a real
        // one.
        glyph = *mapped == 0 ? 0 : (*mapped + *delta) & 0xFFFF;
      }
      if (glyph != 0) ranges.add(c, c);
    }
  }
  return ranges.take();
}

}  // namespace

std::vector<CodeRange> font_coverage(std::span<const unsigned char> ttf) {
  const Bytes file(ttf);
  const auto tables = file.u16(4);
  if (!tables) return {};
  std::optional<std::size_t> cmap;
  for (std::size_t t = 0; t < *tables && !cmap; ++t) {
    const std::size_t record = 12 + 16 * t;
    // The comparison below reads the span directly, without the checks in Bytes, so the bounds are
    // tested here.
    if (record + 4 > ttf.size()) return {};
    if (std::equal(ttf.begin() + static_cast<std::ptrdiff_t>(record),
                   ttf.begin() + static_cast<std::ptrdiff_t>(record + 4), "cmap")) {
      if (const auto offset = file.u32(record + 8)) cmap = *offset;
    }
  }
  if (!cmap) return {};
  const auto subtables = file.u16(*cmap + 2);
  if (!subtables) return {};
  // The full-range map when there is one; otherwise the first plane's.
  std::optional<std::size_t> full;
  std::optional<std::size_t> first_plane;
  for (std::size_t s = 0; s < *subtables; ++s) {
    const std::size_t record = *cmap + 4 + 8 * s;
    const auto platform = file.u16(record);
    const auto encoding = file.u16(record + 2);
    const auto offset = file.u32(record + 4);
    if (!platform || !encoding || !offset) return {};
    // Other maps are keyed by codes that aren't Unicode, so their entries can't be taken as code
    // points.
    const bool unicode = *platform == 0 || (*platform == 3 && (*encoding == 1 || *encoding == 10));
    if (!unicode) continue;
    const std::size_t table = *cmap + *offset;
    const auto format = file.u16(table);
    // An empty optional equals no number, so a subtable that lies past the end is passed over. The
    // first of each format wins.
    if (format == 12u && !full) full = table;
    if (format == 4u && !first_plane) first_plane = table;
  }
  if (full) return segmented_coverage(file, *full);
  if (first_plane) return segment_delta_coverage(file, *first_plane);
  return {};
}

// Needs sorted, separate ranges: only the last one starting at or before the code point can hold
// it. With 65–90 and 97–122, 94 is checked against 90 and fails. An empty list gives false.
bool covers(const std::vector<CodeRange>& ranges, char32_t code_point) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), code_point,
                                      [](char32_t c, CodeRange range) { return c < range.first; });
  return after != ranges.begin() && code_point <= std::prev(after)->last;
}

}  // namespace planner::workspace

#include "workspace/widgets/text/carried_text.h"

#include <array>
#include <cstdint>
#include <utility>

#include "base/text.h"

namespace planner::workspace {

namespace {

// The private-use ranges a stand-in is taken from, in order: the Basic Multilingual Plane's,
// then planes 15 and 16 (for a field whose characters reach that far).
struct PrivateRange {
  char32_t first;
  char32_t last;
};
constexpr std::array<PrivateRange, 3> kPrivateUse = {{{0xE000, 0xF8FF}, {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD}}};

// Whether the unit decoded as `code_point` (-1: bytes that are not UTF-8) must stand in.
bool must_stand_in(std::int32_t code_point, char32_t widest) {
  return code_point <= 0 || static_cast<char32_t>(code_point) > widest;
}

void append_utf8(std::string& out, char32_t c) {
  const auto put = [&](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool CarriedText::needed(std::string_view text, char32_t widest) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // Plain ASCII skips the decoder, which holds as long as `widest` is at least 0x7F; a NUL goes
    // on to must_stand_in.
    if (byte != 0 && byte < 0x80) {
      ++i;
      continue;
    }
    if (must_stand_in(next_code_point(text, i), widest)) return true;
  }
  return false;
}

CarriedText::CarriedText(std::string_view text, char32_t widest) : widest_(widest) {
  std::size_t candidates = 0;
  // A range counts only when it fits whole: 6400 candidates for a widest of 0xFFFF, 137468 for
  // 0x10FFFF. candidate_index leaves out the same ranges, so its indexes stay within taken_.
  for (const PrivateRange& range : kPrivateUse)
    if (range.last <= widest_) candidates += range.last - range.first + 1;
  taken_.assign(candidates, false);
  // First every private-use code point the text holds, so that no stand-in is one of them.
  for (std::size_t i = 0; i < text.size();) {
    const std::int32_t c = next_code_point(text, i);
    if (c <= 0) continue;
    if (const auto index = candidate_index(static_cast<char32_t>(c))) taken_[*index] = true;
  }
  std::unordered_map<std::string, char32_t> stand_ins;
  field_.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::int32_t c = next_code_point(text, i);
    const std::string_view unit = text.substr(start, i - start);
    if (!must_stand_in(c, widest_)) {
      field_.append(unit);
      continue;
    }
    // Keyed by the unit's bytes, so a thousand NULs use up one candidate, not a thousand.
    auto [at, fresh] = stand_ins.try_emplace(std::string(unit), char32_t{0});
    if (fresh) {
      const std::optional<char32_t> stand_in = take_free();
      if (!stand_in) {
        // The field is left empty rather than half converted, so ok() has to be checked before
        // field() is used.
        ok_ = false;
        field_.clear();
        return;
      }
      at->second = *stand_in;
      originals_.emplace(*stand_in, unit);
    }
    append_utf8(field_, at->second);
  }
}

std::string CarriedText::restored(std::string_view field) const {
  std::string text;
  text.reserve(field.size());
  for (std::size_t i = 0; i < field.size();) {
    const std::size_t start = i;
    const std::int32_t c = next_code_point(field, i);
    // The test for c > 0 keeps the -1 of malformed bytes from being looked up as a code point;
    // such bytes are copied unchanged.
    const auto original = c > 0 ? originals_.find(static_cast<char32_t>(c)) : originals_.end();
    if (original != originals_.end()) {
      text.append(original->second);
    } else {
      text.append(field.substr(start, i - start));
    }
  }
  return text;
}

std::optional<char32_t> CarriedText::arriving(char32_t code_point) {
  const std::optional<std::size_t> index = candidate_index(code_point);
  if (!index) return code_point;
  if (!originals_.contains(code_point)) {
    // Marked so that take_free passes over it later; otherwise restored would turn this typed
    // character into something else.
    taken_[*index] = true;
    return code_point;
  }
  // With "a\0b" carried, U+E000 stands for the NUL, so a typed U+E000 enters as U+E001, recorded
  // with the bytes EE 80 80.
  const std::optional<char32_t> stand_in = take_free();
  if (!stand_in) return std::nullopt;
  std::string original;
  append_utf8(original, code_point);
  originals_.emplace(*stand_in, std::move(original));
  return stand_in;
}

std::optional<char32_t> CarriedText::take_free() {
  while (next_free_ < taken_.size() && taken_[next_free_]) ++next_free_;
  if (next_free_ == taken_.size()) return std::nullopt;
  taken_[next_free_] = true;
  std::size_t index = next_free_;
  // The reverse of candidate_index: index 6400 is one past the first range, leaves 0 for the
  // second and gives U+F0000.
  for (const PrivateRange& range : kPrivateUse) {
    const std::size_t size = range.last - range.first + 1;
    if (index < size) return static_cast<char32_t>(range.first + index);
    index -= size;
  }
  return std::nullopt;
}

std::optional<std::size_t> CarriedText::candidate_index(char32_t code_point) const {
  std::size_t before = 0;
  for (const PrivateRange& range : kPrivateUse) {
    if (range.last > widest_) break;
    if (code_point >= range.first && code_point <= range.last) return before + (code_point - range.first);
    before += range.last - range.first + 1;
  }
  return std::nullopt;
}

}  // namespace planner::workspace

#pragma once
// A text in the form the toolkit's text field can hold it whole. The toolkit keeps a field's
// text ending at its first NUL and in characters of its own width, so a NUL, a code point
// wider than those characters or bytes that are not UTF-8 would be cut off or replaced. Each
// of them stands in the field as a private-use code point that the text does not hold (nor
// anything typed into the field since), and is put back as it was when the field's text is
// read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace planner::workspace {

class CarriedText {
 public:
  // Whether a field whose characters reach up to `widest` would lose anything of `text`.
  static bool needed(std::string_view text, char32_t widest);

  CarriedText(std::string_view text, char32_t widest);

  // False when the text leaves no private-use code point free to stand in for what it
  // holds: the field must then show the text, not edit it.
  bool ok() const { return ok_; }
  // The text as the field holds it. The field writes its edits back here.
  std::string& field() { return field_; }
  // The field's text with everything that stands in put back as it was.
  std::string restored(std::string_view field) const;
  // A code point typed or pasted into the field: what the field takes in its place, or none
  // to drop it. It is the code point itself, but a code point that already stands in for
  // something gets a stand-in of its own, so that it comes back as itself.
  std::optional<char32_t> arriving(char32_t code_point);

 private:
  // The stand-in after the last one given out that nothing in the field holds, taken.
  std::optional<char32_t> take_free();
  // The place of a private-use code point among those that may stand in.
  std::optional<std::size_t> candidate_index(char32_t code_point) const;

  char32_t widest_;
  std::string field_;
  // What each stand-in stands for, as the bytes it was.
  std::unordered_map<char32_t, std::string> originals_;
  // Which private-use code points the field may hold (the text's, typed ones, stand-ins).
  std::vector<bool> taken_;
  std::size_t next_free_ = 0;
  bool ok_ = true;
};

}  // namespace planner::workspace

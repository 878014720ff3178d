#pragma once
// Editing a text held as UTF-8 bytes, as a multi-line field edits it: the caret and the
// selection, their moves over the field's wrapped rows, and the edits, each of which says
// what it changed so that the rows are wrapped anew only there. Bytes the user did not
// change stay as they are (NUL and every other code point included); the caret steps over,
// and a deletion removes, one whole character as a user sees it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/widgets/text/editor_rows.h"

namespace planner::workspace {

struct TextSelection {
  CaretPlace caret;
  // Where the selection started; the selection runs from it to the caret.
  std::size_t anchor = 0;
  // The distance from the row's start the caret keeps while it moves up and down (negative:
  // where the caret stands).
  float wanted_x = -1;

  bool empty() const { return anchor == caret.at; }
  std::size_t begin() const { return anchor < caret.at ? anchor : caret.at; }
  std::size_t end() const { return anchor < caret.at ? caret.at : anchor; }
  bool operator==(const TextSelection&) const = default;
};

enum class CaretMove : unsigned char {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,
  Down,
  PageUp,
  PageDown,
  RowStart,
  RowEnd,
  TextStart,
  TextEnd,
};

// Moves the caret; `extend` keeps the anchor (Shift held), else the selection is emptied
// (Left and Right first empty a selection to its own start or end). `page_rows` is how many
// rows PageUp and PageDown move.
void move_caret(TextSelection& selection, std::string_view text, const std::vector<TextSpan>& rows, CaretMove move,
                bool extend, std::size_t page_rows, const TextMetrics& metrics);

// The selection as it stands after the text changed from outside: kept inside the text.
void keep_inside(TextSelection& selection, std::string_view text);

void select_all(TextSelection& selection, std::string_view text);
// The word (a run without spaces) at `at`, or nothing but the caret there between two spaces.
void select_word(TextSelection& selection, std::string_view text, std::size_t at);

// The start of the word before `at` and the end of the word after it.
std::size_t word_start_before(std::string_view text, std::size_t at);
std::size_t word_end_after(std::string_view text, std::size_t at);

// The selection replaced by `with` (typed or pasted); the caret after it.
TextChange replace_selection(std::string& text, TextSelection& selection, std::string_view with);
// Backspace: the selection, or the character (`word`: the word) before the caret. Nothing
// at the text's start.
std::optional<TextChange> erase_backward(std::string& text, TextSelection& selection, bool word);
// Delete: the selection, or the character (`word`: the word) after the caret.
std::optional<TextChange> erase_forward(std::string& text, TextSelection& selection, bool word);

// The UTF-8 bytes of a typed code point; nothing for one a text field does not take (control
// characters, surrogates, values beyond Unicode).
std::string typed_character(char32_t code_point);

}  // namespace planner::workspace

/*
 * Checks the multi-line editor from its pure parts up to the whole field. The first tests wrap
 * text into rows and wrap it again after edits, the next move the caret and change strings without
 * a window, and the last drive text_field in headless frames. Positions of rows, carets and
 * changes are byte offsets into UTF-8 text, while widths are counted in characters of ten points.
 * In the frame tests input is queued, settle() runs the frames that deliver it, and only then are
 * the text, the rows, the selection or the painted shapes read.
 */
#include "workspace/widgets/text/wrapping_text_editor.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "model/interface_settings.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/palette.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text/editor_rows.h"
#include "workspace/widgets/text/text_editing.h"

namespace planner::workspace {
namespace {

using namespace std::string_literals;

// Every code point ten points wide, a combining mark (U+0300..U+036F) none.
TextMetrics ten_a_character() {
  TextMetrics metrics;
  metrics.row_height = 10;
  metrics.width = [](std::string_view text) {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      // A code point is counted at its first byte, so its continuation bytes (10xxxxxx) add
      // nothing: an emoji of four bytes is ten points wide, not forty. A NUL byte is no
      // continuation byte and counts as a character.
      if ((byte & 0xC0) == 0x80) continue;
      // U+0300 to U+033F begin with the byte CC, and U+0340 to U+036F are CD 80 to CD AF. After CD
      // the second byte must therefore be looked at, as CD B0 is already U+0370, which has a
      // width.
      const bool combining =
          byte == 0xCC || (byte == 0xCD && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xB0);
      if (!combining) width += 10;
    }
    return width;
  };
  return metrics;
}

// The separator between two rows lies in neither span, so it is missing from these strings, and an
// empty row comes out as "".
std::vector<std::string> row_texts(std::string_view text, const std::vector<TextSpan>& rows) {
  std::vector<std::string> out;
  for (const TextSpan& row : rows) out.emplace_back(text.substr(row.begin, row.end - row.begin));
  return out;
}

TEST(EditorRowsTest, WrapsAtSpacesBreaksLongWordsAndEndsRowsAtLineBreaks) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> rows;
  };
  // At 70 points a row holds seven characters: "one two" fits exactly, "three four" would need
  // 100, so "three" and "four" get a row each. At 5 points not even one character fits, and a row
  // still takes one, as otherwise wrapping would never get on.
  const std::vector<Case> cases{
      {"empty", "", 100, {""}},
      {"fits", "one two", 100, {"one two"}},
      {"at the last space that fits", "one two three four", 70, {"one two", "three", "four"}},
      {"a line break ends a row", "one\ntwo", 100, {"one", "two"}},
      {"a final line break leaves an empty row", "one\n", 100, {"one", ""}},
      {"empty lines", "a\n\nb", 100, {"a", "", "b"}},
      {"a long word anywhere", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"a long word after a short one", "ab cdefghij", 40, {"ab", "cdef", "ghij"}},
      {"emoji whole", "\U0001F600\U0001F600\U0001F600", 20, {"\U0001F600\U0001F600", "\U0001F600"}},
      {"NUL kept in its row", "ab\0cd ef"s, 50, {"ab\0cd"s, "ef"}},
      {"a letter with its mark", "e\u0301e\u0301e\u0301", 20, {"e\u0301e\u0301", "e\u0301"}},
      {"narrower than a character", "abc", 5, {"a", "b", "c"}},
  };
  const TextMetrics metrics = ten_a_character();
  for (const Case& c : cases) {
    const std::vector<TextSpan> rows = wrap_for_editing(c.text, c.width, metrics);
    // The case's name is printed because the line of a failure is the same for the whole table.
    EXPECT_EQ(row_texts(c.text, rows), c.rows) << c.name;
  }
}

// Every byte belongs to a row or is the one space or line break between two rows.
TEST(EditorRowsTest, RowsCoverTheTextWithOneSeparatorBetweenThem) {
  // The double and triple spaces, the empty line and a word far longer than the six characters of
  // a row bring together the places where a byte could be lost or counted twice.
  const std::string text = "Call Anna about the  garden\n\nthen  write   a verylongwordwithoutspaces here.";
  const std::vector<TextSpan> rows = wrap_for_editing(text, 60, ten_a_character());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().begin, 0u);
  EXPECT_EQ(rows.back().end, text.size());
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    // The gap is 0 where a long word was broken and 1 where a space or line break was passed over.
    // The offsets are unsigned, so overlapping rows would give a huge gap and fail the next check
    // too.
    const std::size_t gap = rows[i + 1].begin - rows[i].end;
    ASSERT_LE(gap, 1u) << i;
    if (gap == 1) {
      EXPECT_TRUE(text[rows[i].end] == ' ' || text[rows[i].end] == '\n') << i;
    }
  }
}

// Rows wrapped again after each of many edits are the rows of the whole text wrapped anew.
TEST(EditorRowsTest, RowsWrappedAgainAfterAnEditAreTheRowsOfTheNewText) {
  const TextMetrics metrics = ten_a_character();
  // A fixed seed makes a failing step come back in the next run with the same standard library.
  std::mt19937 random(57);
  // The pieces aim at different joins: spaces that open or close a break, a line break, a word of
  // 20 letters in rows of eight, and characters of several bytes. The NUL needs the s suffix,
  // without which the literal would become an empty string.
  const std::vector<std::string> pieces{"a",          "word",    " ",  "  ", "\n", "longerthanarowoftext",
                                        "\U0001F600", "e\u0301", "\0"s};
  std::string text = "The quick brown fox jumps over the lazy dog\nand then some more text to wrap.";
  std::vector<TextSpan> rows = wrap_for_editing(text, 80, metrics);
  for (int step = 0; step < 600; ++step) {
    // The range includes text.size(), so some edits append at the very end.
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
    std::size_t removed = std::uniform_int_distribution<std::size_t>(0, 6)(random);
    removed = std::min(removed, text.size() - at);
    // Whole code points only, as the editor changes them.
    auto code_point_start = [&](std::size_t i) {
      while (i > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
      return i;
    };
    const std::size_t begin = code_point_start(at);
    // The end is moved back to a code point's start like the beginning, and cannot pass it, since
    // begin is a start itself. With an emoji at 0 and two bytes to remove from there, the end goes
    // from 2 back to 0 and nothing is removed.
    const std::size_t end = code_point_start(std::min(begin + removed, text.size()));
    // Each third step only removes, so rows also have to join again, not just split.
    const std::string inserted = step % 3 == 0 ? "" : pieces[random() % pieces.size()];
    text.replace(begin, end - begin, inserted);
    // The rows still describe the text before the change while the text is already the new one;
    // the change's place, removed length and inserted length are what connects the two.
    rewrap_after_change(rows, text, TextChange{begin, end - begin, inserted.size()}, 80, metrics);
    const std::vector<TextSpan> whole = wrap_for_editing(text, 80, metrics);
    // The rows are carried into the next step, so the test stops at the first difference: later
    // ones would only be its consequences.
    ASSERT_EQ(rows, whole) << "step " << step;
  }
}

// A description of a quarter of a megabyte: wrapping it reads each byte a few times, and an
// edit in its middle wraps again only the rows near it, where the rows meet the old ones again
// (in a text without spaces every later row moves, and is wrapped again).
TEST(EditorRowsTest, ALongTextCostsItsLengthOnceAndAnEditOnlyTheRowsNearIt) {
  std::size_t measured = 0;
  TextMetrics counting = ten_a_character();
  // Counts the bytes handed to the measure, which stands for the cost of wrapping without
  // depending on the machine's speed.
  counting.width = [&measured, plain = ten_a_character().width](std::string_view piece) {
    measured += piece.size();
    return plain(piece);
  };
  std::mt19937 random(57);
  std::string words;
  while (words.size() < 256 * 1024)
    words += std::string(std::uniform_int_distribution<std::size_t>(1, 12)(random), 'w') + ' ';
  const std::string letters(256 * 1024, 'y');
  for (const std::string& original : {words, letters}) {
    std::string text = original;
    measured = 0;
    std::vector<TextSpan> rows = wrap_for_editing(text, 400, counting);
    // A row here holds 40 characters. Measuring it anew from its start for each added letter would
    // read 1 + 2 + ... + 40 = 820 bytes for 40, about 20 times the text, which this bound rejects.
    EXPECT_LT(measured, 16 * text.size());
    measured = 0;
    text.insert(text.size() / 2, "typed ");
    // The text was equal to the original until the insertion, so half the original's size is the
    // place where the six bytes went in.
    rewrap_after_change(rows, text, TextChange{original.size() / 2, 0, 6}, 400, counting);
    if (&original == &words) {
      EXPECT_LT(measured, std::size_t{16 * 1024});
    }
    EXPECT_EQ(rows, wrap_for_editing(text, 400, ten_a_character()));
  }
}

// The state of an editor without a window: the rows are wrapped anew at each call, so they cannot
// lag behind the text or the width.
struct Editing {
  std::string text;
  TextSelection selection;
  float width = 70;
  std::vector<TextSpan> rows() const { return wrap_for_editing(text, width, ten_a_character()); }
  void move(CaretMove to, bool extend = false) {
    // The 2 is the number of rows in view, which a page move goes by: page down from the first row
    // lands on the third.
    move_caret(selection, text, rows(), to, extend, 2, ten_a_character());
  }
  // The anchor equals the caret, so nothing is selected, and -1 means that no x is remembered from
  // an earlier move up or down.
  void caret(std::size_t at, bool row_end = false) { selection = TextSelection{CaretPlace{at, row_end}, at, -1}; }
};

// "one two" / "three" / "four" at 70 points; "abcd" / "efgh" / "ij" at 40.
TEST(TextEditingTest, TheCaretMovesOverWrappedRows) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    CaretPlace from;
    std::vector<CaretMove> moves;
    CaretPlace to;
  };
  using M = CaretMove;
  // "one two three four" at 70 has rows starting at 0, 8 and 14. Down from 6 wants x 60, but
  // "three" ends at 50, so the caret stops at 13; the next Down stops at 18, and two moves up
  // return to 6 because the wanted x stayed 60. In "abcdefghij" at 40, offset 4 is both the end of
  // "abcd" and the start of "efgh", and the flag says which row the caret is shown on.
  const std::vector<Case> cases{
      {"down keeps the x", "one two three four", 70, {2}, {M::Down}, {10}},
      {"down to a shorter row ends it", "one two three four", 70, {6}, {M::Down}, {13}},
      {"down and down keep the first x", "one two three four", 70, {6}, {M::Down, M::Down}, {18}},
      {"down then up comes back", "one two three four", 70, {6}, {M::Down, M::Down, M::Up, M::Up}, {6}},
      {"up from the first row: the start", "one two three four", 70, {5}, {M::Up}, {0}},
      {"down from the last row: the end", "one two three four", 70, {15}, {M::Down}, {18}},
      {"end of a wrapped row", "one two three four", 70, {2}, {M::RowEnd}, {7}},
      {"home of a wrapped row", "one two three four", 70, {11}, {M::RowStart}, {8}},
      {"right over the break", "one two three four", 70, {7}, {M::Right}, {8}},
      {"left over the break", "one two three four", 70, {8}, {M::Left}, {7}},
      {"end of a broken word stays on its row", "abcdefghij", 40, {1}, {M::RowEnd}, {4, true}},
      {"home after the end of a broken row", "abcdefghij", 40, {1}, {M::RowEnd, M::RowStart}, {0}},
      {"down from the end of a broken row", "abcdefghij", 40, {1}, {M::RowEnd, M::Down}, {8, true}},
      {"page down", "one two three four", 70, {1}, {M::PageDown}, {15}},
      {"words right", "one  two three", 200, {0}, {M::WordRight, M::WordRight}, {8}},
      {"words left", "one  two three", 200, {14}, {M::WordLeft, M::WordLeft}, {5}},
      {"right over an emoji", "a\U0001F600b", 200, {1}, {M::Right}, {5}},
      {"left over a letter and its mark", "ae\u0301b", 200, {4}, {M::Left}, {1}},
      {"right over a NUL", "a\0b"s, 200, {1}, {M::Right}, {2}},
      {"text end and start", "one\ntwo", 200, {5}, {M::TextEnd, M::TextStart}, {0}},
  };
  for (const Case& c : cases) {
    Editing e{c.text, {}, c.width};
    e.caret(c.from.at, c.from.at_row_end);
    for (const CaretMove move : c.moves) e.move(move);
    EXPECT_EQ(e.selection.caret, c.to) << c.name;
    // A move that does not extend must bring the anchor along; otherwise the caret could be right
    // while a selection was left behind it.
    EXPECT_EQ(e.selection.anchor, c.to.at) << c.name;
  }
}

TEST(TextEditingTest, ShiftMovesSelectAndPlainMovesEmptyTheSelection) {
  Editing e{"one two three four", {}, 70};
  e.caret(2);
  e.move(CaretMove::Down, true);
  EXPECT_EQ(e.selection.anchor, 2u);
  EXPECT_EQ(e.selection.caret.at, 10u);
  // The caret is at 10 with the anchor at 2, so a plain step back would give 9; with a selection,
  // Left goes to its start instead.
  e.move(CaretMove::Left);
  EXPECT_TRUE(e.selection.empty());
  EXPECT_EQ(e.selection.caret.at, 2u) << "Left empties a selection to its start";
  select_word(e.selection, e.text, 9);
  EXPECT_EQ(e.selection.begin(), 8u);
  EXPECT_EQ(e.selection.end(), 13u);
}

// Backspace and Delete take one character as a user sees it; nothing else changes.
TEST(TextEditingTest, DeletionsTakeOneWholeCharacterAndKeepEveryOtherByte) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t caret;
    bool forward;
    std::string after;
    std::size_t caret_after;
  };
  // Carets are byte offsets. The joined emoji is three emoji of four bytes with two joiners of
  // three between them, 18 bytes after the "x", so the caret starts at 19 and one Backspace must
  // take it to 1. A flag is likewise two code points of four bytes that go together.
  const std::vector<Case> cases{
      {"backspace over an emoji", "a\U0001F600b", 5, false, "ab", 1},
      {"delete over an emoji", "a\U0001F600b", 1, true, "ab", 1},
      {"backspace over a NUL", "a\0b"s, 2, false, "ab", 1},
      {"delete a NUL", "a\0\0b"s, 1, true, "a\0b"s, 1},
      {"backspace over a letter and its mark", "ae\u0301b", 4, false, "ab", 1},
      {"delete a letter and its mark", "ae\u0301b", 1, true, "ab", 1},
      {"backspace over a joined emoji", "x\U0001F468\u200D\U0001F469\u200D\U0001F467", 19, false, "x", 1},
      {"backspace over a flag", "x\U0001F1EB\U0001F1F7y", 9, false, "xy", 1},
      {"backspace over a line break", "a\nb", 2, false, "ab", 1},
      {"backspace at the start", "\0a"s, 0, false, "\0a"s, 0},
      {"delete at the end", "a\0"s, 2, true, "a\0"s, 2},
      {"backspace beside NUL and emoji keeps them", "\0\U0001F600xy"s, 6, false, "\0\U0001F600y"s, 5},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // The selection is empty, since a selected range would be deleted in place of the character
    // beside the caret.
    TextSelection selection{CaretPlace{c.caret, false}, c.caret, -1};
    if (c.forward)
      (void)erase_forward(text, selection, false);
    else
      (void)erase_backward(text, selection, false);
    EXPECT_EQ(text, c.after) << c.name;
    EXPECT_EQ(selection.caret.at, c.caret_after) << c.name;
  }
}

TEST(TextEditingTest, TypingReplacesTheSelectionAndSaysWhatChanged) {
  std::string text = "a\0b\U0001F600c"s;
  // The caret stands after the anchor: bytes 2 to 7 are the "b" and the four bytes of the emoji,
  // hence five removed. After the two typed bytes the caret is at 2 + 2 = 4.
  TextSelection selection{CaretPlace{7, false}, 2, -1};
  const TextChange change = replace_selection(text, selection, "xy");
  EXPECT_EQ(text, "a\0xyc"s);
  EXPECT_EQ(change.at, 2u);
  EXPECT_EQ(change.removed, 5u);
  EXPECT_EQ(change.inserted, 2u);
  EXPECT_EQ(selection.caret.at, 4u);
  EXPECT_TRUE(selection.empty());

  std::string words = "one two three";
  TextSelection at_end{CaretPlace{13, false}, 13, -1};
  // The last argument is what the field passes for Ctrl, and deletes a whole word: bytes 8 to 13
  // go, and the space before them stays.
  ASSERT_TRUE(erase_backward(words, at_end, true).has_value());
  EXPECT_EQ(words, "one two ");
}

TEST(TextEditingTest, TypedCharactersBecomeUtf8AndControlsAreLeftOut) {
  // These five cover UTF-8 of one, two, three and four bytes, and the highest code point there is.
  EXPECT_EQ(typed_character(U'a'), "a");
  EXPECT_EQ(typed_character(U'\u00e9'), "\u00e9");
  EXPECT_EQ(typed_character(U'\u20ac'), "\u20ac");
  EXPECT_EQ(typed_character(U'\U0001F600'), "\U0001F600");
  EXPECT_EQ(typed_character(U'\U0010FFFF'), "\U0010FFFF");
  // The values are control characters, the first and last surrogate, and the first number beyond
  // Unicode. Line breaks must not come in this way, because the field adds them on the Enter key
  // itself.
  for (const char32_t left_out :
       {U'\0', U'\t', U'\n', char32_t{0x7F}, char32_t{0x9F}, char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}})
    EXPECT_EQ(typed_character(left_out), "") << static_cast<unsigned>(left_out);
}

// A multi-line field in headless frames, with a one-line field after it for Tab.
struct FieldFrames {
  // The frame body captures this, so an object of this type must stay where it was made: a copy's
  // body would still edit the first one's text. The field measures with the interface's own
  // metrics, not ten points a character, so these tests compare or bound row counts.
  testing::WidgetFrames h{{800, 600}};
  std::string text;
  std::string after;
  TextFieldResponse last;
  testing::FrameBody body = [this](GuiContext&, Ui& ui) {
    TextFieldOptions options;
    // More than one row is what makes text_field draw the wrapping field.
    options.rows = 3;
    options.width = 220;
    last = text_field(ui, "notes", text, options);
    (void)text_field(ui, "after", after, TextFieldOptions{.width = 220});
  };

  void frame() { h.frame(body); }
  // Frames until the queue has handed over all input, then one more.
  void settle() {
    h.driver().frames_until_input_taken(
        [&](GuiContext& context) { testing::with_root_region(context, h.state(), body); });
    frame();
  }
  void focus() {
    // A field that takes the keyboard anew puts its caret at the text's end, so what a test types
    // next is appended. The request is answered while the field is drawn, hence the frames after
    // it.
    request_keyboard_focus(h.state(), text_field_id("notes"));
    frame();
    frame();
  }
  std::size_t rows() {
    const MultiLineFields::Field* field = h.state().multi_line_fields.find(text_field_id("notes"));
    // Zero means that no state is kept for the field; once it has been drawn, even an empty text
    // has one row.
    return field == nullptr ? 0 : field->rows.size();
  }
};

TEST(WrappingTextFieldTest, TypedParagraphWrapsAndIsKeptByteForByte) {
  FieldFrames f;
  f.text = "Start \U0001F600 and \0 here"s;
  const std::string original = f.text;
  f.focus();
  ASSERT_EQ(focused_text_field(), text_field_id("notes"));
  ASSERT_TRUE(f.last.focused);
  // Typed characters above U+FFFF arrive whole.
  const std::string paragraph =
      " then a paragraph \U0001F331 long enough to wrap over several rows of this narrow \u00e9 field";
  f.h.driver().queue_text(paragraph);
  f.settle();
  EXPECT_EQ(f.text, original + paragraph);
  EXPECT_GT(f.rows(), 3u) << "the paragraph wraps at the field's width";
  const MultiLineFields& fields = f.h.state().multi_line_fields;
  EXPECT_EQ(fields.editing, text_field_id("notes"));
  EXPECT_EQ(fields.selection.caret.at, f.text.size());

  // Backspace takes the last letter, Enter adds a line, Ctrl+Enter adds nothing.
  f.h.driver().queue_key(Key::Backspace);
  // The "x" queued last shows what each Enter did: it must follow exactly one line break, so a
  // break from Ctrl+Enter would appear before it.
  f.h.driver().queue_key(Key::Enter);
  f.h.driver().queue_key(Key::Enter, Modifiers{.ctrl = true});
  f.h.driver().queue_text("x");
  f.settle();
  EXPECT_EQ(f.text, original + paragraph.substr(0, paragraph.size() - 1) + "\nx");

  // Home, then the caret over the NUL and the emoji: the bytes around them stay.
  f.h.driver().queue_key(Key::Home, Modifiers{.ctrl = true});
  f.settle();
  // Delete takes the "S" at offset 0 and typing puts it back, so the beginning must equal the
  // original again, with its emoji and NUL untouched by an edit in front of them.
  f.h.driver().queue_key(Key::Delete);
  f.h.driver().queue_text("S");
  f.settle();
  EXPECT_EQ(f.text.substr(0, original.size()), original);
}

TEST(WrappingTextFieldTest, ItsRowsFollowTheTextAndTheWidth) {
  FieldFrames f;
  f.text = "one two three four five six seven eight nine ten eleven twelve";
  f.frame();
  const std::size_t narrow = f.rows();
  EXPECT_GT(narrow, 1u);
  // The text is changed from outside, without any input to the field, which has to notice it when
  // it is next drawn.
  f.text.clear();
  f.frame();
  EXPECT_EQ(f.rows(), 1u);
  f.text = "one two three four five six seven eight nine ten eleven twelve";
  f.frame();
  EXPECT_EQ(f.rows(), narrow);
  f.focus();
  f.h.driver().queue_key(Key::End, Modifiers{.ctrl = true});
  f.settle();
  f.h.driver().queue_key(Key::Home);
  f.settle();
  const TextSelection& selection = f.h.state().multi_line_fields.selection;
  EXPECT_GT(selection.caret.at, 0u) << "Home goes to the start of the caret's wrapped row, not the text's";
  EXPECT_LT(selection.caret.at, f.text.size());
  // The byte before the caret is the space at which the row above was broken, which proves that
  // the caret is at a wrapped row's start and not merely somewhere inside the text.
  EXPECT_EQ(f.text[selection.caret.at - 1], ' ');
}

TEST(WrappingTextFieldTest, TabAndEscapeLeaveTheFieldAndKeepItsText) {
  FieldFrames f;
  f.text = "kept";
  f.focus();
  ASSERT_EQ(focused_text_field(), text_field_id("notes"));
  // The text and the Tab are queued together, so the typed characters must reach the field before
  // it gives the keyboard away.
  f.h.driver().queue_text(" typed");
  f.h.driver().queue_key(Key::Tab);
  f.settle();
  f.frame();
  EXPECT_EQ(focused_text_field(), text_field_id("after"));
  EXPECT_EQ(f.text, "kept typed");

  f.focus();
  ASSERT_EQ(focused_text_field(), text_field_id("notes"));
  f.h.driver().queue_key(Key::Escape);
  f.settle();
  // Zero stands for no text field at all. Escape only gives up the keyboard and does not take back
  // what was typed.
  EXPECT_EQ(focused_text_field(), 0u);
  EXPECT_EQ(f.text, "kept typed");
}

TEST(WrappingTextFieldTest, SelectAllCutAndPasteGoThroughTheClipboard) {
  FieldFrames f;
  f.text = "first\nsecond";
  f.focus();
  f.h.driver().queue_key(Key::A, Modifiers{.ctrl = true});
  f.h.driver().queue_key(Key::X, Modifiers{.ctrl = true});
  f.settle();
  EXPECT_EQ(f.text, "");
  f.h.driver().queue_key(Key::V, Modifiers{.ctrl = true});
  f.settle();
  // The first paste leaves the caret behind the pasted text, so the second one is added after it
  // instead of replacing it.
  f.h.driver().queue_key(Key::V, Modifiers{.ctrl = true});
  f.settle();
  EXPECT_EQ(f.text, "first\nsecondfirst\nsecond");
}

// Rows show only between the field's top and bottom margins: at the start of a text longer
// than the field, a wheel step down (between two rows) and at its end, no row is painted in
// a margin, and the rows in view are.
TEST(WrappingTextFieldTest, NoRowShowsInTheFieldsMargins) {
  FieldFrames f;
  f.h.record(true);
  f.text =
      "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
      "sixteen seventeen eighteen nineteen twenty twenty-one twenty-two twenty-three twenty-four "
      "twenty-five twenty-six twenty-seven twenty-eight twenty-nine thirty";
  f.frame();
  const Rect frame = f.last.response.rect;
  // The frame body sets no margins, so the default ones are those the field was drawn with.
  const TextFieldOptions defaults;
  const float top = frame.min.y + defaults.margin.y;
  const float bottom = frame.max.y - defaults.margin.y;
  // More than twice the three visible rows leaves room to scroll by a step and still not be at the
  // end.
  ASSERT_GT(f.rows(), 6u);
  const auto check = [&](const char* where) {
    int rows = 0;
    for (const Painted& painted : f.h.painted().painted()) {
      if (!std::holds_alternative<PaintedText>(painted.shape)) continue;
      ++rows;
      // The clip is checked and not the text's own place: a row scrolled halfway out is still
      // painted whole, and only the clip keeps it out of the margin.
      EXPECT_GE(painted.clip.min.y, top) << where;
      EXPECT_LE(painted.clip.max.y, bottom) << where;
    }
    // Without this the loop above would pass with no text painted at all.
    EXPECT_GE(rows, 3) << where;
  };
  check("at the start");
  // A wheel step is 0.67 of the view when that is less than five rows. For a view of three rows
  // that is 2.01 rows, which leaves the rows cut at both edges.
  f.h.wheel(frame.center(), {0, -1}, {}, f.body);
  f.frame();
  // Had the wheel not scrolled the field, the next check would only repeat the one at the start.
  ASSERT_GT(f.h.state().multi_line_fields.find(text_field_id("notes"))->scroll, 0);
  check("a wheel step down");
  f.focus();
  f.h.driver().queue_key(Key::End, Modifiers{.ctrl = true});
  f.settle();
  check("at the end");
}

// The handle of the field's scroll bar is the window's scroll handle colour where that shows
// on the field's fill as well as on the window's background, and is made to show as well
// where it does not (a light theme's field is darker than its window), in every theme.
TEST(WrappingTextFieldTest, ItsScrollHandleShowsOnTheFieldAsTheWindowsOnTheWindow) {
  for (int theme = 0; theme < kAppearanceCount; ++theme) {
    testing::WidgetFrames h({800, 600}, static_cast<Appearance>(theme));
    h.record(true);
    // The letters have no spaces and are broken anywhere. Three rows of 220 points could hold 400
    // of them only at less than two points each, so the scroll bar is needed.
    std::string text(400, 'w');
    Rect frame;
    // Framed, and without a frame (in a box of the field's fill, as the task editor draws it).
    for (const bool framed : {true, false}) {
      const testing::FrameBody body = [&](GuiContext&, Ui& ui) {
        frame = text_field(ui, "notes", text, TextFieldOptions{.width = 220, .frame = framed, .rows = 3}).response.rect;
      };
      h.frame(body);
      h.frame(body);
      std::optional<Color> handle;
      // The handle is recognised by its right edge, which the field places two points inside its
      // frame.
      for (const PaintedFilledRect& painted : h.painted().all<PaintedFilledRect>())
        if (painted.rect.max.x == frame.max.x - 2) handle = painted.fill;
      ASSERT_TRUE(handle) << theme;
      const Palette palette = read_palette();
      // The window's handles are the hover fill, on the window's background.
      const float window_contrast = contrast_ratio(palette.fill_hover, palette.background);
      EXPECT_GE(contrast_ratio(*handle, palette.input_background), window_contrast) << theme;
      // Where the hover fill already shows well enough on the field, it must be used unchanged,
      // not merely some colour with enough contrast.
      if (contrast_ratio(palette.fill_hover, palette.input_background) >= window_contrast) {
        EXPECT_EQ(*handle, palette.fill_hover) << theme;
      }
      // Together with the check above, this holds one theme to the other case: its hover fill must
      // be too faint on the field, and so be replaced.
      if (static_cast<Appearance>(theme) == Appearance::CatppuccinLatte) {
        EXPECT_NE(*handle, palette.fill_hover) << "nearly the field's own fill";
      }
    }
  }
}

}  // namespace
}  // namespace planner::workspace

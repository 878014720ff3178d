#include "workspace/widgets/text/text_field.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/language.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using namespace std::string_literals;

// The vertices the toolkit drew in the last frame in its text colour, visible.
int toolkit_text_vertices() {
  const ImU32 text = ImGui::GetColorU32(ImGuiCol_Text) & ~IM_COL32_A_MASK;
  int count = 0;
  const ImDrawData* data = ImGui::GetDrawData();
  for (int list = 0; list < data->CmdListsCount; ++list)
    for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer)
      if ((vertex.col & ~IM_COL32_A_MASK) == text && (vertex.col & IM_COL32_A_MASK) != 0) ++count;
  return count;
}

// A field of one row or several on a text, drawn in frames that record what it paints.
struct CaretFrames {
  explicit CaretFrames(int rows, std::string start) : text(std::move(start)) {
    h.record(true);
    body = [this, rows](GuiContext&, Ui& ui) {
      const TextFieldResponse r = text_field(ui, "caret", text, TextFieldOptions{.rows = rows});
      field = r.response.rect;
      text_end = field.min.x + 8 + ui.metrics(ui.style().font(TextStyle::Body)).width(text);
    };
  }
  void settle() {
    h.driver().frames_until_input_taken(
        [&](GuiContext& context) { testing::with_root_region(context, h.state(), body); });
    h.frame(body);
  }
  // The field takes the keyboard, the caret at the end of the text.
  void edit() {
    request_keyboard_focus(h.state(), text_field_id("caret"));
    h.frame(body);
    h.frame(body);
    h.driver().queue_key(Key::End, Modifiers{.ctrl = true});
    settle();
  }
  // The accent rectangles painted in the last frame.
  std::vector<Rect> carets() const {
    std::vector<Rect> out;
    for (const PaintedFilledRect& r : h.painted().all<PaintedFilledRect>())
      if (r.fill == read_palette().accent) out.push_back(r.rect);
    return out;
  }

  testing::WidgetFrames h;
  std::string text;
  Rect field;
  float text_end = 0;
  testing::FrameBody body;
};

// The caret is two points wide in the accent, before the character where the toolkit puts
// it, in every script and after an emoji, in a one-line field and a multi-line one; the
// toolkit's own thin line in the text colour shows nowhere.
TEST(TextFieldTest, TheCaretIsTwoPointsWideInTheAccentAtTheEndOfAnyText) {
  const std::vector<std::string> texts{"", "abc", "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", "\xE6\x9D\xB1\xE4\xBA\xAC",
                                       "ok \xF0\x9F\x8E\x89"};
  for (const int rows : {1, 3}) {
    for (const std::string& text : texts) {
      CaretFrames f(rows, text);
      f.h.frame(f.body);
      const int glyphs = toolkit_text_vertices();
      f.edit();
      ASSERT_EQ(focused_text_field(), text_field_id("caret")) << rows << " " << text;
      const std::vector<Rect> carets = f.carets();
      ASSERT_EQ(carets.size(), 1u) << rows << " " << text;
      const Rect caret = carets.front();
      EXPECT_EQ(caret.width(), 2) << rows << " " << text;
      EXPECT_EQ(caret.min.x, std::floor(f.text_end)) << rows << " " << text;
      EXPECT_GT(caret.height(), 10) << rows << " " << text;
      EXPECT_TRUE(f.field.contains(caret.min) && f.field.contains(caret.max)) << rows << " " << text;
      EXPECT_EQ(toolkit_text_vertices(), glyphs) << rows << " " << text;
    }
  }
}

// The caret blinks as the toolkit's does, on for 0.8 s and off for 0.4 s while it rests,
// and the toolkit's own shows at no time.
TEST(TextFieldTest, TheCaretBlinksAsTheToolkitsWould) {
  for (const int rows : {1, 3}) {
    CaretFrames f(rows, "Call Anna");
    f.h.frame(f.body);
    const int glyphs = toolkit_text_vertices();
    f.edit();
    std::vector<bool> shown;
    for (int frame = 0; frame < 150; ++frame) {
      f.h.frame(f.body);
      shown.push_back(!f.carets().empty());
      ASSERT_EQ(toolkit_text_vertices(), glyphs) << rows << " frame " << frame;
    }
    // At 60 frames a second: on for 1.1 s after the caret last moved (a few frames before
    // these), then off for 0.4 s.
    const auto off = std::find(shown.begin(), shown.end(), false);
    ASSERT_NE(off, shown.end()) << rows;
    const auto on = std::find(off, shown.end(), true);
    ASSERT_NE(on, shown.end()) << rows;
    EXPECT_NEAR(static_cast<double>(on - off), 24, 1) << rows;
    EXPECT_NEAR(static_cast<double>(off - shown.begin()), 63, 3) << rows;
  }
}

// What is copied or cut from a field reaches the clipboard as the text holds it, up to its
// first NUL and with bytes that are not UTF-8 as U+FFFD: nothing that stands in for them
// inside the field, so that pasting it back adds exactly that.
TEST(TextFieldTest, CopiedTextEndsAtANulAndHoldsOnlyUtf8) {
  struct Case {
    const char* name;
    std::string text;
    std::string copied;
  };
  const std::vector<Case> cases{
      {"a NUL ends it", "Buy \xF0\x9F\x8E\x89 cake\0 for Anna"s, "Buy \xF0\x9F\x8E\x89 cake"},
      {"a NUL first", "\0after"s, ""},
      {"bytes that are not UTF-8", "Caf\xC3 \xFF \xD0\x90ok"s, "Caf\xEF\xBF\xBD \xEF\xBF\xBD \xD0\x90ok"},
      {"a private-use code point of the text's own", "\xEE\x80\x80 and \0"s, "\xEE\x80\x80 and "},
  };
  for (const int rows : {1, 3}) {
    for (const Case& c : cases) {
      testing::WidgetFrames h;
      std::string text = c.text;
      const testing::FrameBody body = [&](GuiContext&, Ui& ui) {
        (void)text_field(ui, "copy", text, TextFieldOptions{.rows = rows});
      };
      const auto settle = [&] {
        h.driver().frames_until_input_taken(
            [&](GuiContext& context) { testing::with_root_region(context, h.state(), body); });
        h.frame(body);
      };
      request_keyboard_focus(h.state(), text_field_id("copy"));
      h.frame(body);
      h.frame(body);
      ASSERT_EQ(focused_text_field(), text_field_id("copy")) << rows << " " << c.name;
      ImGui::SetClipboardText("before");
      h.driver().queue_key(Key::A, Modifiers{.ctrl = true});
      h.driver().queue_key(Key::C, Modifiers{.ctrl = true});
      settle();
      EXPECT_EQ(std::string(ImGui::GetClipboardText()), c.copied) << rows << " " << c.name;
      EXPECT_EQ(text, c.text) << rows << " " << c.name;

      // Cut: the same on the clipboard, and the text gone; pasted back, the field holds just
      // what the clipboard does.
      h.driver().queue_key(Key::A, Modifiers{.ctrl = true});
      h.driver().queue_key(Key::X, Modifiers{.ctrl = true});
      settle();
      EXPECT_EQ(std::string(ImGui::GetClipboardText()), c.copied) << rows << " " << c.name;
      EXPECT_EQ(text, "") << rows << " " << c.name;
      h.driver().queue_key(Key::V, Modifiers{.ctrl = true});
      settle();
      EXPECT_EQ(text, c.copied) << rows << " " << c.name;
    }
  }
}

// A field that keeps the keyboard while its caller empties its text (a quick add confirmed
// late) shows it empty, and what is typed next is all it holds.
TEST(TextFieldTest, TextEmptiedByTheCallerWhileTheFieldIsActiveStaysEmpty) {
  testing::WidgetFrames h;
  std::string text;
  const auto frame = [&](const char* typed = nullptr) {
    h.frame([&](GuiContext&, Ui& ui) {
      if (typed != nullptr) ImGui::GetIO().AddInputCharactersUTF8(typed);
      (void)text_field(ui, "probe", text, TextFieldOptions{});
    });
  };
  request_keyboard_focus(h.state(), text_field_id("probe"));
  frame();
  frame();
  ASSERT_EQ(focused_text_field(), text_field_id("probe"));
  frame("Buy bread");
  ASSERT_EQ(text, "Buy bread");

  text.clear();
  frame();
  frame("Milk");
  EXPECT_EQ(focused_text_field(), text_field_id("probe"));
  EXPECT_EQ(text, "Milk");
}

// A field given the keyboard again (an editor opened once more on the same title) keeps its
// caret, and a Ctrl+A and typing that arrive at once with the request replace its text: the
// toolkit's field reads no shortcut in the frame it takes the focus, so the keys wait for it.
TEST(TextFieldTest, ShortcutsSentWithAFocusRequestReachTheField) {
  testing::WidgetFrames h;
  std::string text = "Post the letter";
  const testing::FrameBody body = [&](GuiContext&, Ui& ui) { (void)text_field(ui, "title", text, {}); };
  const auto frame = [&] { h.frame(body); };
  // Frames until the queue has handed over all input, then one more.
  const auto until_taken = [&] {
    h.driver().frames_until_input_taken(
        [&](GuiContext& context) { testing::with_root_region(context, h.state(), body); });
    frame();
  };
  request_keyboard_focus(h.state(), text_field_id("title"));
  frame();
  frame();
  ASSERT_EQ(focused_text_field(), text_field_id("title"));
  // The caret at the end, then the field let go.
  h.driver().queue_key(Key::End);
  until_taken();
  release_keyboard_focus();
  frame();
  ASSERT_EQ(focused_text_field(), 0u);

  request_keyboard_focus(h.state(), text_field_id("title"));
  frame();
  h.driver().queue_key(Key::A, Modifiers{.ctrl = true});
  h.driver().queue_text("Post the parcel");
  until_taken();
  EXPECT_EQ(focused_text_field(), text_field_id("title"));
  EXPECT_EQ(text, "Post the parcel");
}

// A text the toolkit's field cannot hold as it is (an emoji, a NUL, a combining sequence, four
// scripts) shown and then edited around: every byte the user did not change stays, in a
// one-line field and in a multi-line one.
TEST(TextFieldTest, EditsAroundAnyTextKeepEveryByteTheUserDidNotChange) {
  using namespace std::string_literals;
  const std::string original =
      "Buy \xF0\x9F\x8E\x89 cake\0 for Anna, \xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0, "
      "\xE6\x9D\xB1\xE4\xBA\xAC, \xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7, Cafe\xCC\x81"s;
  for (const int rows : {1, 3}) {
    testing::WidgetFrames h;
    std::string text = original;
    bool changed = false;
    const testing::FrameBody body = [&](GuiContext&, Ui& ui) {
      changed = text_field(ui, "any", text, TextFieldOptions{.rows = rows}).changed || changed;
    };
    const auto until_taken = [&] {
      h.driver().frames_until_input_taken(
          [&](GuiContext& context) { testing::with_root_region(context, h.state(), body); });
      h.frame(body);
    };
    // Shown, not edited: nothing changes.
    h.frame(body);
    h.frame(body);
    EXPECT_FALSE(changed) << rows;
    EXPECT_EQ(text, original) << rows;

    const auto take_focus = [&] {
      request_keyboard_focus(h.state(), text_field_id("any"));
      h.frame(body);
      h.frame(body);
      return focused_text_field() == text_field_id("any");
    };
    ASSERT_TRUE(take_focus()) << rows;
    // The end of the text, then its start, then past "Buy " and the emoji.
    h.driver().queue_key(Key::End);
    h.driver().queue_text("!");
    h.driver().queue_key(Key::Home);
    h.driver().queue_text(">");
    // A tap is down in the frame that takes it and up by the next: each waits for the one
    // before to be let go, so that it is a press of its own.
    for (int step = 0; step < 5; ++step) {
      until_taken();
      h.driver().queue_key(Key::ArrowRight);
    }
    h.driver().queue_text("?");
    until_taken();
    const std::string edited =
        ">Buy \xF0\x9F\x8E\x89? cake\0 for Anna, \xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0, "
        "\xE6\x9D\xB1\xE4\xBA\xAC, \xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7, Cafe\xCC\x81!"s;
    EXPECT_EQ(text, edited) << rows;

    // Let go and taken again: the same text, edited again from where it is.
    release_keyboard_focus();
    h.frame(body);
    ASSERT_EQ(focused_text_field(), 0u);
    EXPECT_EQ(text, edited) << rows;
    ASSERT_TRUE(take_focus()) << rows;
    h.driver().queue_key(Key::End);
    h.driver().queue_key(Key::Backspace);
    until_taken();
    EXPECT_EQ(text, edited.substr(0, edited.size() - 1)) << rows;
  }
}

// The code point that stands in for a NUL while the field is edited, pasted into the field,
// comes back as itself: the NUL and the pasted character stay apart.
TEST(TextFieldTest, APastedCodePointIsNeverTakenForOneThatStandsIn) {
  using namespace std::string_literals;
  testing::WidgetFrames h;
  std::string text = "a\0b"s;
  const testing::FrameBody body = [&](GuiContext&, Ui& ui) { (void)text_field(ui, "paste", text, {}); };
  request_keyboard_focus(h.state(), text_field_id("paste"));
  h.frame(body);
  h.frame(body);
  ASSERT_EQ(focused_text_field(), text_field_id("paste"));
  // Every private-use code point the first NUL could stand in as.
  std::string pasted;
  for (const char* c : {"\xEE\x80\x80", "\xEE\x80\x81", "\xEE\x80\x82"}) pasted += c;
  ImGui::SetClipboardText(pasted.c_str());
  h.driver().queue_key(Key::End);
  h.driver().queue_key(Key::V, Modifiers{.ctrl = true});
  h.driver().frames_until_input_taken(
      [&](GuiContext& context) { testing::with_root_region(context, h.state(), body); });
  h.frame(body);
  EXPECT_EQ(text, "a\0b"s + pasted);
}

// A text longer than the field's limit is shown, not edited: the field says so, takes no
// keyboard focus and leaves the text as it is; a field already being edited stays one.
TEST(TextFieldTest, ATextOverTheLimitIsShownAndKeptAsItIs) {
  LanguageScope english(Language::English);
  testing::WidgetFrames h;
  std::string text(40, 'x');
  TextFieldOptions options;
  options.shown_when_longer_than = 30;
  const auto frame = [&](const char* typed = nullptr) {
    h.frame([&](GuiContext&, Ui& ui) {
      if (typed != nullptr) ImGui::GetIO().AddInputCharactersUTF8(typed);
      (void)text_field(ui, "long", text, options);
    });
  };
  request_keyboard_focus(h.state(), text_field_id("long"));
  frame();
  frame("typed");
  EXPECT_NE(focused_text_field(), text_field_id("long"));
  EXPECT_EQ(text, std::string(40, 'x'));
  bool noted = false;
  for (const AccessEntry& entry : h.state().accessibility.entries())
    if (entry.label == "Too long to edit here: 40 bytes. The text is kept as it is.") noted = true;
  EXPECT_TRUE(noted);

  // Typed past the limit while being edited: still a field, holding all that was typed.
  text.clear();
  request_keyboard_focus(h.state(), text_field_id("long"));
  frame();
  frame();
  ASSERT_EQ(focused_text_field(), text_field_id("long"));
  frame("0123456789abcdefghij");
  frame("0123456789abcdefghij");
  frame();
  frame();
  EXPECT_EQ(focused_text_field(), text_field_id("long"));
  EXPECT_EQ(text, "0123456789abcdefghij0123456789abcdefghij");
}

}  // namespace
}  // namespace planner::workspace

#include "workspace/widgets/text/text_field.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <string>

#include "model/language.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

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

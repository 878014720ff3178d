#include "workspace/widgets/text_field.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace planner::workspace

#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text/text_field.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

constexpr std::size_t kRows = 100'000;
constexpr float kAreaHeight = 300;

std::string field_name(std::size_t row) { return "row-field-" + std::to_string(row); }

// A 300-point scroll area over 100,000 rows, each a text field, recording which rows each
// frame drew and the area's scroll position and extent.
class CulledRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts.assign(kRows, {});
    for (std::size_t i = 0; i < kRows; ++i) texts[i] = "Row " + std::to_string(i);
    for (int i = 0; i < 3; ++i) draw();
  }
  FrameBody body() {
    return [this](GuiContext&, Ui& ui) {
      bounded_scroll_area(ui, "rows", kAreaHeight, [&](Ui& area) {
        if (scroll_to) ImGui::SetScrollY(*scroll_to);
        scroll_to.reset();
        drawn_rows.clear();
        drawn = culled_rows(area, "list", texts.size(), 30, [&](Ui& row, std::size_t at) {
          drawn_rows.push_back(at);
          TextFieldOptions options;
          options.min_height = 30;
          (void)text_field(row, field_name(at), texts[at], options);
        });
        scroll = ImGui::GetScrollY();
        scroll_max = ImGui::GetScrollMaxY();
      });
    };
  }
  void draw() { h.frame(body()); }
  bool drew(std::size_t row) const { return std::find(drawn_rows.begin(), drawn_rows.end(), row) != drawn_rows.end(); }

  WidgetFrames h{{800, 600}};
  std::vector<std::string> texts;
  std::optional<float> scroll_to;
  std::vector<std::size_t> drawn_rows;
  std::size_t drawn = 0;
  float scroll = 0;
  float scroll_max = 0;
};

TEST_F(CulledRowsTest, DrawsOnlyTheRowsInViewAndKeepsTheRoomOfAll) {
  // About ten rows fill the area, with one more beyond its edge.
  EXPECT_EQ(drawn, drawn_rows.size());
  EXPECT_GE(drawn, 8u);
  EXPECT_LE(drawn, 16u);
  EXPECT_TRUE(drew(0));
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  // Every row's room, as if all were drawn (the drawn rows at their own heights).
  EXPECT_NEAR(scroll_max + kAreaHeight, static_cast<float>(kRows) * (30 + spacing) - spacing, 500);

  scroll_to = scroll_max;
  draw();
  draw();
  EXPECT_TRUE(drew(kRows - 1));
  EXPECT_FALSE(drew(0));
  EXPECT_LE(drawn, 16u);
  // Halfway down, the rows drawn are those at the scroll position.
  scroll_to = scroll_max / 2;
  draw();
  draw();
  ASSERT_FALSE(drawn_rows.empty());
  EXPECT_NEAR(static_cast<double>(drawn_rows.front()), kRows / 2.0, 20.0);
  EXPECT_LE(drawn, 16u);
}

TEST_F(CulledRowsTest, TheRowBeingEditedStaysDrawnWhenScrolledAway) {
  request_keyboard_focus(h.state(), text_field_id(field_name(2)));
  draw();
  draw();
  ASSERT_EQ(focused_text_field(), text_field_id(field_name(2)));
  scroll_to = 50'000;
  draw();
  draw();
  EXPECT_TRUE(drew(2));
  EXPECT_FALSE(drew(3));
  EXPECT_EQ(focused_text_field(), text_field_id(field_name(2)));
  h.frame([&](GuiContext& context, Ui& ui) {
    ImGui::GetIO().AddInputCharactersUTF8("!");
    body()(context, ui);
  });
  EXPECT_NE(texts[2].find('!'), std::string::npos) << texts[2];
  EXPECT_EQ(texts[3], "Row 3");
  // Once it lets the focus go, the row is drawn only in view again.
  release_keyboard_focus();
  draw();
  draw();
  EXPECT_FALSE(drew(2));
}

// Tab moves the editing on from row to row past the area's bottom edge: each row that takes
// the focus is brought into view, so that the one after it is drawn to take it next.
TEST_F(CulledRowsTest, TabMovesOnPastTheRowsInView) {
  const std::size_t last_in_view = drawn_rows.back();
  request_keyboard_focus(h.state(), text_field_id(field_name(0)));
  draw();
  draw();
  ASSERT_EQ(focused_text_field(), text_field_id(field_name(0)));
  for (std::size_t row = 1; row <= last_in_view + 5; ++row) {
    h.press_key(Key::Tab, body());
    draw();
    ASSERT_EQ(focused_text_field(), text_field_id(field_name(row))) << "after row " << row - 1;
  }
  EXPECT_GT(scroll, 0);
  EXPECT_FALSE(drew(0));
}

}  // namespace
}  // namespace planner::workspace

#include "workspace/widgets/row_layout.h"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <array>

#include "workspace/widgets/frame.h"
#include "workspace/widgets/testing/headless_ui.h"

namespace planner::workspace {
namespace {

using testing::HeadlessUi;

// A minimum width counts from where the region's rows start: a group's left edge, a frame's
// margin, the window's content edge.
TEST(RowLayout, AMinimumWidthCountsFromWhereTheRowsStart) {
  HeadlessUi h;
  Rect group;
  Rect frame;
  float window_reach = 0;
  float window_start = 0;
  h.frame([&](Ui& ui) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    window_start = window->DC.CursorStartPos.x;
    ui.set_min_width(120);
    window_reach = window->DC.CursorMaxPos.x;
    set_cursor(ui, {60, 100});
    group = stacked(ui, [](Ui& inner) { inner.set_min_width(320); });
    set_cursor(ui, {60, 200});
    FrameStyle style;
    style.inner = Margin{20, 20, 0, 0};
    frame = framed(ui, style, [](Ui& inner) { inner.set_min_width(320); });
  });
  EXPECT_FLOAT_EQ(window_reach, window_start + 120);
  EXPECT_FLOAT_EQ(group.min.x, 60);
  EXPECT_FLOAT_EQ(group.width(), 320);
  EXPECT_FLOAT_EQ(frame.width(), 20 + 320 + 20);
}

// Items set in the middle of the row leave it as high as the row, wide (30 in 60) or
// narrow (44 in 52), after a title as high as the row.
TEST(RowLayout, ARightToLeftGroupCentredInItsRowKeepsTheRowsHeight) {
  for (const auto& [item, row] : {std::pair{30.0f, 60.0f}, std::pair{44.0f, 52.0f}}) {
    SCOPED_TRACE(row);
    HeadlessUi h;
    Rect stack;
    std::array<Rect, 2> items;
    float next_line = 0;
    h.frame([&](Ui& ui) {
      set_cursor(ui, {20, 50});
      stack = stacked(ui, [&](Ui& inner) {
        (void)inner.allocate({100, row}, Sense::Hover);
        same_line(inner);
        const std::array<float, 2> widths{item, item};
        RightToLeftGroup group(inner, widths, 6);
        for (Rect& placed : items) {
          group.next_centred(item, row);
          placed = inner.allocate({item, item}, Sense::Hover).rect;
        }
        next_line = inner.cursor().y;
      });
    });
    EXPECT_FLOAT_EQ(stack.height(), row);
    for (const Rect& placed : items) EXPECT_FLOAT_EQ(placed.min.y, 50 + (row - item) / 2);
    EXPECT_LT(items[1].max.x, items[0].min.x) << "the second left of the first";
    EXPECT_FLOAT_EQ(next_line, 50 + row + ImGui::GetStyle().ItemSpacing.y);
  }
}

}  // namespace
}  // namespace planner::workspace

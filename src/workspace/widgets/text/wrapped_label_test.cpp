#include <gtest/gtest.h>

#include <string>

#include "workspace/native/painter.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

// A long wrapped text takes the height of all its rows and paints only those inside the
// clip rectangle, in the first frame and in the frames after it (when its rows are kept).
TEST(WrappedLabel, ALongTextTakesAllItsRowsAndPaintsThoseInView) {
  std::string text;
  for (int i = 0; i < 10'000; ++i) text += "line " + std::to_string(i) + "\n";
  text.pop_back();
  testing::WidgetFrames frames;
  frames.record(true);
  const Rect view{{0, 0}, {800, 600}};
  for (int frame = 0; frame < 2; ++frame) {
    Response label;
    float row_height = 0;
    frames.frame([&](GuiContext&, Ui& ui) {
      const ClipScope clip(ui.painter(), view);
      const FontChoice font = proportional_font(13);
      row_height = ui.metrics(font).row_height;
      label = wrapped_label(ui, text, font, Color{255, 255, 255, 255}, 400);
    });
    EXPECT_NEAR(label.rect.height(), 10'000 * row_height, 1) << frame;
    const auto painted = frames.painted().all<PaintedText>();
    ASSERT_FALSE(painted.empty()) << frame;
    EXPECT_LE(painted.size(), static_cast<std::size_t>(view.height() / row_height) + 2) << frame;
    EXPECT_EQ(painted.front().text, "line 0") << frame;
  }
}

}  // namespace
}  // namespace planner::workspace

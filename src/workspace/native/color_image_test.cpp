#include "workspace/native/color_image.h"

#include <gtest/gtest.h>

namespace planner::workspace {
namespace {

TEST(ScreenshotRgbaBytes, UnmultipliesOnlyPartlyTransparentPixels) {
  struct Case {
    std::vector<std::uint8_t> premultiplied;
    std::vector<std::uint8_t> expected;
  };
  const Case cases[] = {
      {{10, 20, 30, 255}, {10, 20, 30, 255}},       // opaque: unchanged
      {{10, 20, 30, 0}, {10, 20, 30, 0}},           // transparent: kept as it is
      {{64, 32, 0, 128}, {128, 64, 0, 128}},        // halved by alpha 128
      {{8, 9, 1, 180}, {11, 13, 1, 180}},           // rounded to the nearest
      {{200, 100, 50, 100}, {255, 255, 128, 100}},  // never above 255
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screenshot_rgba_bytes(ColorImage{1, 1, c.premultiplied}), c.expected);
  }
  // Several pixels keep their order, rows from the top.
  EXPECT_EQ(screenshot_rgba_bytes(ColorImage{2, 1, {1, 2, 3, 255, 50, 50, 50, 100}}),
            (std::vector<std::uint8_t>{1, 2, 3, 255, 128, 128, 128, 100}));
}

}  // namespace
}  // namespace planner::workspace

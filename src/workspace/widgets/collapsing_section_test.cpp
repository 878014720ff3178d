#include "workspace/widgets/collapsing_section.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <vector>

#include "workspace/theme/apply_theme.h"
#include "workspace/widgets/testing/headless_ui.h"

namespace planner::workspace {
namespace {

using testing::HeadlessUi;

// A section over three 30-point rows, and a marker laid out after it.
class SectionFrames : public ::testing::Test {
 protected:
  SectionFrames() { apply_theme(h.gui(), h.state().styles, Appearance::Nord, Accent::Theme); }

  std::function<void(Ui&)> body() {
    return [this](Ui& ui) {
      header = ui.cursor() + Vec2{30, 8};
      open = collapsing_section(ui, "Saved versions", [&](Ui& inner) {
        ++body_runs;
        for (Response& row : rows) {
          row = inner.allocate({200, 30}, Sense::Click);
          inner.painter().filled_rect(row.rect, 0, Color{200, 100, 50, 255});
          if (row.clicked) ++row_clicks;
        }
      });
      after = ui.cursor().y;
    };
  }
  // Frames until the section stops asking for more, with where the marker stood in each.
  std::vector<float> settle() {
    std::vector<float> marks;
    for (int frame = 0; frame < 60; ++frame) {
      h.frame(body());
      marks.push_back(after);
      if (!h.state().frame_requested()) break;
    }
    return marks;
  }
  // The rows painted in the last frame, with their clips.
  std::vector<Painted> painted_rows() const {
    std::vector<Painted> found;
    for (const Painted& p : h.painted().painted())
      if (std::holds_alternative<PaintedFilledRect>(p.shape)) found.push_back(p);
    return found;
  }

  HeadlessUi h;
  Vec2 header;
  bool open = false;
  int body_runs = 0;
  float after = 0;
  Response rows[3];
  int row_clicks = 0;
};

TEST_F(SectionFrames, OpeningAndClosingMoveWhatFollowsStepByStep) {
  h.frame(body());
  const float closed = after;
  EXPECT_EQ(body_runs, 0);
  h.click(header, body());
  ASSERT_TRUE(open);
  const std::vector<float> opening = settle();
  ASSERT_GE(opening.size(), 3u) << "it opens over several frames";
  const float opened = opening.back();
  const float gap = ImGui::GetStyle().ItemSpacing.y;
  EXPECT_FLOAT_EQ(opened - closed, 3 * 30 + 2 * gap + gap) << "the whole body and the gap after it";
  float last = closed;
  int between = 0;
  for (const float mark : opening) {
    EXPECT_GE(mark, last);
    between += mark > closed && mark < opened;
    last = mark;
  }
  EXPECT_GE(between, 2) << "it grows step by step";
  h.frame(body());
  EXPECT_FLOAT_EQ(after, opened) << "it stays open";

  // Closing: the body is still laid out, cut ever shorter, then no more.
  h.click(header, body());
  ASSERT_FALSE(open);
  const int runs = body_runs;
  const std::vector<float> closing = settle();
  EXPECT_GT(body_runs, runs);
  last = opened;
  for (const float mark : closing) {
    EXPECT_LE(mark, last);
    last = mark;
  }
  EXPECT_FLOAT_EQ(closing.back(), closed);
  const int closed_runs = body_runs;
  h.frame(body());
  EXPECT_EQ(body_runs, closed_runs) << "a closed section lays out no body";
  EXPECT_FLOAT_EQ(after, closed);
}

TEST_F(SectionFrames, TheBodyIsPaintedCutToTheShownHeightAndItsHiddenRowsTakeNoClick) {
  h.frame(body());
  h.click(header, body());  // its first frame learns the body's height unseen
  float shown = 0;
  for (int frame = 0; frame < 2; ++frame) {
    h.frame(body());
    const std::vector<Painted> painted = painted_rows();
    ASSERT_EQ(painted.size(), 3u) << "the whole body is laid out";
    const Rect clip = painted[0].clip;
    EXPECT_FLOAT_EQ(clip.min.y, rows[0].rect.min.y);
    EXPECT_GT(clip.height(), shown) << frame;
    EXPECT_LT(clip.max.y, rows[2].rect.max.y) << "the last row is cut";
    shown = clip.height();
  }
  // The last row, still hidden, takes no click while the body opens; once open it does.
  ASSERT_TRUE(h.state().frame_requested());
  const Vec2 last_row = rows[2].rect.center();
  ASSERT_GT(last_row.y, painted_rows()[0].clip.max.y);
  h.press(last_row, body());
  h.release(last_row, body());
  EXPECT_EQ(row_clicks, 0);
  (void)settle();
  h.click(rows[2].rect.center(), body());
  EXPECT_EQ(row_clicks, 1);
}

}  // namespace
}  // namespace planner::workspace

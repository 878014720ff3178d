/*
 * Checks the switch's geometry on a fixed row, then drives a labelled switch through recorded
 * frames. One body redraws the switch in each frame and stores its response in `row`, so a later
 * click can aim at the rectangle laid out before it.
 */
#include "workspace/widgets/toggle_switch.h"

#include <gtest/gtest.h>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

TEST(ToggleSwitch, TrackAndKnobSitAtTheRowsRightEdge) {
  const Rect row{{10, 20}, {310, 58}};
  // The track ends 8 short of the row's right edge (310 - 8 = 302) and is centred on its height
  // ((20 + 58) / 2 = 39). With a width of 36 its centre is x = 284, so the knob sits at 292 when
  // on and 276 when off.
  const Rect track = toggle_track(row);
  EXPECT_FLOAT_EQ(track.width(), 36);
  EXPECT_FLOAT_EQ(track.height(), 20);
  EXPECT_FLOAT_EQ(track.max.x, 302);
  EXPECT_FLOAT_EQ(track.center().y, 39);
  EXPECT_FLOAT_EQ(toggle_knob_center(track, true).x, track.center().x + 8);
  EXPECT_FLOAT_EQ(toggle_knob_center(track, false).x, track.center().x - 8);
  EXPECT_FLOAT_EQ(toggle_knob_center(track, true).y, track.center().y);
}

TEST(ToggleSwitch, AClickFlipsTheValueOnceAndRepaintsTheTrackAndKnob) {
  WidgetFrames frames;
  frames.record(true);
  bool on = false;
  Response row;
  const FrameBody body = [&](GuiContext&, Ui& ui) { row = labeled_toggle_switch(ui, "Day schedule", on); };
  frames.frame(body);
  EXPECT_FLOAT_EQ(row.rect.height(), kToggleRowHeight);
  const Palette palette = read_palette();
  const auto off_knob = frames.painted().all<PaintedDisc>();
  ASSERT_EQ(off_knob.size(), 1u);
  EXPECT_FLOAT_EQ(off_knob[0].radius, 6.5f);
  EXPECT_EQ(off_knob[0].fill, palette.text_secondary);
  EXPECT_EQ(frames.painted().all<PaintedRect>().size(), 1u);  // the track's border while off

  frames.click(row.rect.center(), body);
  EXPECT_TRUE(on);
  // A further frame without input separates the lasting value from the momentary click: `on` stays
  // true while `clicked` falls back to false.
  frames.frame(body);
  EXPECT_FALSE(row.clicked);
  EXPECT_TRUE(on);
  const auto on_knob = frames.painted().all<PaintedDisc>();
  ASSERT_EQ(on_knob.size(), 1u);
  EXPECT_EQ(on_knob[0].fill, palette.on_accent);
  EXPECT_FLOAT_EQ(on_knob[0].center.x, toggle_knob_center(toggle_track(row.rect), true).x);
  EXPECT_TRUE(frames.painted().all<PaintedRect>().empty());
}

}  // namespace
}  // namespace planner::workspace

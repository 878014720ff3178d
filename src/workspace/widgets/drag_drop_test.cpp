/*
 * Plays pointer gestures frame by frame against one drag source and one drop target, and checks
 * when a payload exists, when it is delivered and when a press still counts as a click. Each test
 * passes the same body to every pointer step, and the body leaves its results in the fixture's
 * fields, which the assertions read between steps. The target is asked for two payload types, so
 * that a drop has to match by type as well as by place.
 */
#include "workspace/widgets/drag_drop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

struct CardDrag {
  std::uint64_t task = 0;
  static constexpr std::string_view kDragKind = "card";
};
struct EntryDrag {
  std::uint64_t task = 0;
  static constexpr std::string_view kDragKind = "navigation-entry";
};

// A source A of card 7 at the top left and a target B of cards further right.
class DragDropTest : public ::testing::Test {
 protected:
  // The lambda captures the fixture and rereads `show_source` on each run, so a test can take the
  // source away between two steps without building a new body.
  FrameBody body() {
    return [this](GuiContext&, Ui& ui) {
      if (show_source) {
        set_cursor(ui, {40, 40});
        source = ui.allocate({100, 30}, Sense::Click);
        dragging = drag_source(ui, source, CardDrag{7});
        // Added up over the runs, because `source` is overwritten each time and a click seen in an
        // earlier frame would otherwise be lost.
        source_clicks += source.clicked ? 1 : 0;
      }
      set_cursor(ui, {300, 40});
      target = ui.allocate({100, 30}, Sense::Click);
      if (auto dropped = drop_target<CardDrag>(target)) drops.push_back(dropped->task);
      if (drop_target<EntryDrag>(target)) ++other_kind_drops;
      other_kind_seen |= DragAndDrop::peek<EntryDrag>().has_value();
    };
  }
  // Press on A, move past the drag threshold, then onto B.
  void drag_to_target(const FrameBody& frame) {
    // A spans 40 to 140 across and 40 to 70 down, so the press lands on it. The step to (80, 60)
    // is about 20.6 points long, and (350, 55) lies in B, which spans 300 to 400.
    h.move_to({60, 55}, frame);
    h.press({60, 55}, frame);
    h.move_to({80, 60}, frame);
    h.move_to({350, 55}, frame);
  }

  WidgetFrames h;
  bool show_source = true;
  Response source;
  Response target;
  bool dragging = false;
  int source_clicks = 0;
  std::vector<std::uint64_t> drops;
  int other_kind_drops = 0;
  bool other_kind_seen = false;
};

TEST_F(DragDropTest, ReleaseOnTheTargetDeliversOnceAndNeverClicksTheSource) {
  const FrameBody frame = body();
  drag_to_target(frame);
  EXPECT_TRUE(dragging);
  ASSERT_TRUE(DragAndDrop::peek<CardDrag>().has_value());
  EXPECT_EQ(DragAndDrop::peek<CardDrag>()->task, 7u);
  h.release(frame);
  // Two more frames without a new gesture: a payload delivered again would put a second 7 into
  // `drops`.
  h.frame(frame);
  h.frame(frame);
  EXPECT_EQ(drops, (std::vector<std::uint64_t>{7}));
  EXPECT_EQ(source_clicks, 0);
  EXPECT_FALSE(DragAndDrop::active());
  EXPECT_FALSE(other_kind_seen);
  EXPECT_EQ(other_kind_drops, 0);
}

TEST_F(DragDropTest, DraggingBackOntoTheSourceIsNoClickEither) {
  const FrameBody frame = body();
  drag_to_target(frame);
  // This is the very point of the press, so position alone cannot tell the release from a click;
  // the drag in between has to.
  h.move_to({60, 55}, frame);
  h.release(frame);
  h.frame(frame);
  EXPECT_EQ(source_clicks, 0);
  EXPECT_TRUE(drops.empty());
  // A plain click on it still counts.
  h.click({60, 55}, frame);
  EXPECT_EQ(source_clicks, 1);
}

TEST_F(DragDropTest, PayloadOutlivesItsSourceUntilRelease) {
  const FrameBody frame = body();
  h.move_to({60, 55}, frame);
  h.press({60, 55}, frame);
  h.move_to({80, 60}, frame);
  // From here on `drag_source` is no longer called. The next two positions lie outside both
  // rectangles, so the payload has to last through frames in which no widget claims it.
  show_source = false;
  h.move_to({200, 200}, frame);
  h.move_to({210, 210}, frame);
  EXPECT_TRUE(DragAndDrop::peek<CardDrag>().has_value());
  h.move_to({350, 55}, frame);
  h.release(frame);
  EXPECT_EQ(drops, (std::vector<std::uint64_t>{7}));
  h.frame(frame);
  EXPECT_FALSE(DragAndDrop::active());
}

TEST_F(DragDropTest, CancelClearsThePayloadForTheRestOfThePress) {
  const FrameBody frame = body();
  drag_to_target(frame);
  // The button is still down and A is still laid out, so the next move runs `drag_source` within
  // the same press and must not bring the payload back.
  DragAndDrop::cancel();
  EXPECT_FALSE(DragAndDrop::peek<CardDrag>().has_value());
  h.move_to({360, 55}, frame);
  EXPECT_FALSE(DragAndDrop::active());
  h.release(frame);
  h.frame(frame);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(source_clicks, 0);
}

TEST_F(DragDropTest, AMoveWithinTheThresholdStaysAClick) {
  const FrameBody frame = body();
  h.move_to({60, 55}, frame);
  h.press({60, 55}, frame);
  // About 2.2 points from the press and still on A.
  h.move_to({62, 56}, frame);
  EXPECT_FALSE(DragAndDrop::active());
  h.release(frame);
  EXPECT_EQ(source_clicks, 1);
}

}  // namespace
}  // namespace planner::workspace

/*
 * Plays made-up frame histories into FrameFollowUp and counts how many more frames it asks for
 * before the window may wait.
 */
#include "workspace/native/frame_follow_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planner::workspace {
namespace {

struct Frame {
  bool took_input;
  bool settled;
};

// How many frames follow at once after the given ones, with no more input, until the
// window would wait (bounded, to show an endless run).
int frames_following(const std::vector<Frame>& before, bool settles_after) {
  FrameFollowUp follow_up;
  for (const Frame& frame : before) follow_up.after_frame(frame.took_input, frame.settled);
  int more = 0;
  // The cap of 100 lies far above both bounds, so a run that would not end fails the comparison
  // rather than hanging the test.
  while (follow_up.wanted() && more < 100) {
    ++more;
    follow_up.after_frame(false, settles_after);
  }
  return more;
}

TEST(FrameFollowUp, InputAndAnUnsettledLayoutAreFollowedByBoundedFrames) {
  struct Case {
    const char* what;
    std::vector<Frame> before;
    bool settles_after;
    int more;
  };
  // In the case that never settles, the run stands at 1 after the input frame and at 9 after eight
  // more, which is past the bound; the two frames owed to input are used up within those eight.
  // The last case needs one frame more than the bound, because a run of exactly 8 still wants
  // another.
  const std::vector<Case> cases = {
      {"an idle settled window waits", {{false, true}}, true, 0},
      {"input: the frames after it", {{true, true}}, true, FrameFollowUp::kFramesAfterInput},
      {"a layout that settles in the frame after input", {{true, false}}, true, FrameFollowUp::kFramesAfterInput},
      {"a repaint whose layout has not settled: one more frame", {{false, false}}, true, 1},
      {"a layout that never settles: bounded", {{true, false}}, false, FrameFollowUp::kMostUnsettledFrames},
      {"an unsettled run already at its bound waits",
       std::vector<Frame>(FrameFollowUp::kMostUnsettledFrames + 1, Frame{false, false}), false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(frames_following(c.before, c.settles_after), c.more) << c.what;
}

}  // namespace
}  // namespace planner::workspace

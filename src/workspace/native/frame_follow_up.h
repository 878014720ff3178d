#pragma once
// Whether the window draws again at once after a frame, with no input waiting: a frame
// that took input is followed by a few more (a widget acts on input in the frame that
// takes it, and what it changed shows in the next), and a frame whose layout has not
// settled by another, a bounded number of times in a row, so that an ever-changing layout
// cannot keep an idle window busy.

namespace planner::workspace {

class FrameFollowUp {
 public:
  static constexpr int kFramesAfterInput = 2;
  static constexpr int kMostUnsettledFrames = 8;

  // After each frame: whether it took input (or was asked for by the window system) and
  // whether its layout had settled.
  void after_frame(bool took_input, bool layout_settled);
  // Whether the next frame is wanted now.
  bool wanted() const { return after_input_ > 0 || (unsettled_run_ > 0 && unsettled_run_ <= kMostUnsettledFrames); }

 private:
  int after_input_ = 0;
  int unsettled_run_ = 0;
};

}  // namespace planner::workspace

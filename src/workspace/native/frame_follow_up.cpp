/*
 * Counts down the frames owed to input and counts up unsettled frames in a row.
 */
#include "workspace/native/frame_follow_up.h"

namespace planner::workspace {

void FrameFollowUp::after_frame(bool took_input, bool layout_settled) {
  if (took_input) {
    after_input_ = kFramesAfterInput;
    // Input starts the run afresh, so an unsettled input frame leaves it at 1.
    unsettled_run_ = 0;
  } else if (after_input_ > 0) {
    --after_input_;
  }
  unsettled_run_ = layout_settled ? 0 : unsettled_run_ + 1;
}

}  // namespace planner::workspace

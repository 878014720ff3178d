#pragma once
// The application object the window drives: one update per frame.

#include "workspace/native/frame_cycle.h"

namespace planner::workspace {

class DesktopApp : public WindowApp {
 public:
  void update(GuiContext& context) override;
};

}  // namespace planner::workspace

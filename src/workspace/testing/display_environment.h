#pragma once
// One Xvfb for a whole screen-test program: started before its first test, stopped after
// its last.

#include "workspace/testing/xvfb_display.h"

namespace planner::workspace::testing {

// The program's display; null outside the tests.
const XvfbDisplay* screen_display();

}  // namespace planner::workspace::testing

/*
 * Registers a global gtest environment during static initialization, which keeps one XvfbDisplay
 * from before the first test until after the last. gtest owns the environment object;
 * screen_display() only lends the pointer it holds.
 */
#include "workspace/testing/display_environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace planner::workspace::testing {

namespace {

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { display = std::make_unique<XvfbDisplay>(); }
  void TearDown() override { display.reset(); }

  std::unique_ptr<XvfbDisplay> display;
};

DisplayEnvironment* const environment =
    static_cast<DisplayEnvironment*>(::testing::AddGlobalTestEnvironment(new DisplayEnvironment));

}  // namespace

const XvfbDisplay* screen_display() { return environment->display.get(); }

}  // namespace planner::workspace::testing

/*
 * Checks that with_state returns its callback's result and that an exception leaving the callback
 * ends the process with its message.
 */
#include "owner/state/owner_shared.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "owner/state/testing/memory_profile_files.h"

namespace planner {
namespace {

TEST(OwnerSharedTest, RunsUnderTheLockAndEndsTheProcessOnAnEscapingFailure) {
  // This style runs the death statement in a freshly executed copy of the test program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  OwnerShared shared(testing::state_over(std::make_shared<testing::MemoryDisk>(), SyncSetting::off()));
  EXPECT_EQ(shared.with_state([](OwnerState& state) { return state.marker.sequence; }), 0u);
  EXPECT_DEATH(shared.with_state([](OwnerState&) -> int { throw std::runtime_error("disk vanished"); }),
               "owner state poisoned: disk vanished");
}

}  // namespace
}  // namespace planner

#include "codecs/owner/frame_encode_error.h"

#include <gtest/gtest.h>

namespace planner {
namespace {

// The code is what logs and tests match on: it must not drift with the message.
TEST(FrameEncodeErrorTest, CodeAndMessage) {
  EXPECT_EQ(code(FrameEncodeError::writer_failed), "writer_failed");
  EXPECT_EQ(message(FrameEncodeError::writer_failed), "a value's JSON writer failed");
}

}  // namespace
}  // namespace planner

/*
 * Runs three frames through one update closure that records what it sees on each call, and checks
 * that a discarded frame is updated twice. The `discard` flag turns the request on for the middle
 * frame alone, so the frames around it show the ordinary single pass.
 */
#include "workspace/native/update_passes.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <vector>

#include "workspace/native/headless_frames.h"

namespace planner::workspace {
namespace {

// What one pass of the update saw.
struct Pass {
  bool escape = false;
  bool clicked = false;
  float time_step = 0;
};

TEST(UpdatePasses, ADiscardedFrameIsLaidOutOnceMoreWithoutRepeatingItsInput) {
  HeadlessFrames frames(400, 300);
  std::vector<Pass> passes;
  bool discard = false;
  const auto update = [&](GuiContext& context) {
    passes.push_back(Pass{context.input().key_pressed(Key::Escape, Modifiers::none()),
                          ImGui::IsMouseClicked(ImGuiMouseButton_Left), ImGui::GetIO().DeltaTime});
    if (discard) context.request_discard("again");
  };
  frames.frame(update);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_FALSE(frames.last_commands().discard.has_value());

  passes.clear();
  discard = true;
  frames.queue_key(Key::Escape);
  frames.set_mouse({50, 50, true});
  frames.frame(update);
  // Asked again in the second pass: still only two.
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_TRUE(passes[0].escape);
  EXPECT_TRUE(passes[0].clicked);
  // The second pass sees neither the key press nor the click, so an action tied to them happens
  // once although the update runs twice.
  EXPECT_FALSE(passes[1].escape);
  EXPECT_FALSE(passes[1].clicked);
  EXPECT_FLOAT_EQ(passes[1].time_step, kSecondPassTimeStep);
  // The second pass asked too; its request starts no third pass but still shows in the frame's
  // commands.
  EXPECT_EQ(frames.last_commands().discard, "again");
  EXPECT_TRUE(ImGui::IsMouseDown(ImGuiMouseButton_Left));  // the held button stays held

  // Cleared so that the size below counts this frame alone.
  passes.clear();
  discard = false;
  frames.frame(update);
  EXPECT_EQ(passes.size(), 1u);
  EXPECT_FALSE(frames.last_commands().discard.has_value());
}

}  // namespace
}  // namespace planner::workspace

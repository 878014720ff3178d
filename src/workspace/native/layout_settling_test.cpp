/*
 * Draws real toolkit frames headlessly and counts how many a changed layout takes to come to rest.
 * After the first layout has settled, each step changes one thing in the fixture, expects the very
 * next frame to be unsettled and then bounds the frames until rest. The steps share one window and
 * one watch, so each starts from the layout the step before left, and their order matters.
 */
#include "workspace/native/layout_settling.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <utility>

#include "workspace/native/headless_frames.h"

namespace planner::workspace {
namespace {

// Frames of a window that fits its content, its content `rows` lines; a popup on top while
// `popup` is set. Whether each frame's layout had settled.
struct FittedWindow {
  HeadlessFrames frames{800, 600};
  LayoutWatch watch;
  int rows = 1;
  bool popup = false;
  bool scroll_down = false;

  bool frame() {
    frames.frame([&](GuiContext&) {
      // The pivot of one half centres the window on the middle of the 800 by 600 frame, so a
      // change of size moves it too.
      ImGui::SetNextWindowPos({400, 300}, ImGuiCond_Always, {0.5f, 0.5f});
      ImGui::Begin("fitted", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
      for (int row = 0; row < rows; ++row) ImGui::Text("row %d", row);
      ImGui::End();
      ImGui::SetNextWindowSize({200, 100});
      ImGui::Begin("scrolled");
      for (int row = 0; row < 40; ++row) ImGui::Text("line %d", row);
      // Reading the flag clears it: a request repeated in each frame would leave a scroll target
      // pending and the layout would never settle.
      if (std::exchange(scroll_down, false)) ImGui::SetScrollHereY();
      ImGui::End();
      if (popup) ImGui::OpenPopup("menu");
      if (ImGui::BeginPopup("menu")) {
        ImGui::Text("an item");
        ImGui::EndPopup();
      }
    });
    return watch.settled_after_frame();
  }
  // Frames until one has settled; -1 when none of 20 did.
  int frames_to_settle() {
    for (int frame = 1; frame <= 20; ++frame)
      if (this->frame()) return frame;
    return -1;
  }
};

TEST(LayoutWatch, AGrowingWindowAPopupAndAScrollSettleAfterAFewFrames) {
  FittedWindow window;
  const int first = window.frames_to_settle();
  EXPECT_GT(first, 1) << "a window that is still fitting itself has not settled";
  EXPECT_LE(first, 5);
  EXPECT_TRUE(window.frame()) << "an unchanged layout stays settled";

  window.rows = 12;
  EXPECT_FALSE(window.frame()) << "grown content";
  EXPECT_LE(window.frames_to_settle(), 4);

  window.popup = true;
  EXPECT_FALSE(window.frame()) << "a popup measured hidden in its first frame";
  EXPECT_LE(window.frames_to_settle(), 4);

  window.scroll_down = true;
  EXPECT_FALSE(window.frame()) << "a scroll request acts in the next frame";
  EXPECT_LE(window.frames_to_settle(), 3);
  EXPECT_TRUE(window.frame());
}

}  // namespace
}  // namespace planner::workspace

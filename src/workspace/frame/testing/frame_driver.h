#pragma once
// Tests of the window's frame: whole frames of the application (app_update) in headless
// frames, with a pointer and keys, and the widgets found by their accessible labels.

#include <gtest/gtest.h>

#include <string_view>

#include "workspace/app/workspace_app.h"
#include "workspace/app_update.h"
#include "workspace/native/headless_frames.h"

namespace planner::workspace::testing {

class FrameDriver {
 public:
  FrameDriver(WorkspaceApp& app, HeadlessFrames& frames) : app_(app), frames_(frames) {}

  void frame() {
    frames_.frame([&](GuiContext& context) { app_update(app_, context); });
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // A press of the key, and frames until it has reached the window (it waits while the
  // keyboard focus moves).
  void key(Key key, Modifiers modifiers = {}) {
    frames_.queue_key(key, modifiers);
    frame();
    (void)frames_.frames_until_input_taken([&](GuiContext& context) { app_update(app_, context); });
  }
  // The widget with this label in the last frame, or null.
  const AccessEntry* find(std::string_view label) const { return app_.ui.accessibility.find_label(label); }
  // Press and release at the point, a frame each, then the pointer leaves the window.
  void click_at(Vec2 point) {
    frames_.set_mouse({point.x, point.y, false});
    frame();
    frames_.set_mouse({point.x, point.y, true});
    frame();
    frames_.set_mouse({point.x, point.y, false});
    frame();
    frames_.set_mouse({});
  }
  // Clicks the middle of the labelled widget of the last frame; false when there is none.
  [[nodiscard]] bool click(std::string_view label) {
    const AccessEntry* entry = find(label);
    if (entry == nullptr) return false;
    click_at((entry->rect.min + entry->rect.max) * 0.5f);
    return true;
  }

 private:
  WorkspaceApp& app_;
  HeadlessFrames& frames_;
};

}  // namespace planner::workspace::testing

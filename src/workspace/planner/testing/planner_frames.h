#pragma once
// Tests of the Planner view: an application state without a link (its saves stay in the
// visible plan), drawn by show_planner_panel over the whole display in headless frames
// that record what is painted, with the widgets found by their accessible labels.

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/painter_recording.h"
#include "workspace/planner/planner_view.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace::testing {

class PlannerFrames {
 public:
  explicit PlannerFrames(Vec2 display = {1366, 768}) : frames_(display) {
    frames_.use_state(app.ui);
    frames_.record(true);
  }

  WorkspaceApp app;
  WorkspaceEdits edits{app};
  bool narrow = false;
  // Runs first in every frame (the workspace's results, for a linked application).
  std::function<void(GuiContext&)> before;

  WidgetFrames& frames() { return frames_; }
  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) {
      if (before) before(context);
      if (!typed_.empty()) ImGui::GetIO().AddInputCharactersUTF8(typed_.c_str());
      typed_.clear();
      show_planner_panel(edits, context, ui, true, narrow);
    };
  }
  // Two frames: the first lays out what the second draws where it stays.
  void show() {
    frames_.frame(body());
    frames_.frame(body());
  }
  void frame() { frames_.frame(body()); }
  void key(Key key) { frames_.press_key(key, body()); }
  // The text goes to the focused field in the next frame.
  void type(std::string text) {
    typed_ = std::move(text);
    frame();
  }

  const AccessEntry* find(std::string_view label) const { return app.ui.accessibility.find_label(label); }
  // The first button with the label (a task's title is also its completion toggle's label).
  const AccessEntry* find_button(std::string_view label) const {
    for (const AccessEntry& entry : app.ui.accessibility.entries())
      if (entry.role == AccessRole::Button && entry.label == label) return &entry;
    return nullptr;
  }
  Vec2 centre(const AccessEntry& entry) const { return (entry.rect.min + entry.rect.max) * 0.5f; }
  // Clicks the labelled widget of the last frame; false when there is none.
  [[nodiscard]] bool click(std::string_view label) {
    const AccessEntry* entry = find(label);
    if (entry == nullptr) return false;
    frames_.click(centre(*entry), body());
    return true;
  }
  void click_at(Vec2 point) { frames_.click(point, body()); }

  const RecordingPainter& painted() const { return frames_.painted(); }
  // The first text painted exactly so.
  std::optional<PaintedText> text(std::string_view exact) const {
    for (const PaintedText& t : painted().all<PaintedText>())
      if (t.text == exact) return t;
    return std::nullopt;
  }
  std::size_t count_texts(std::string_view exact) const {
    std::size_t count = 0;
    for (const PaintedText& t : painted().all<PaintedText>())
      if (t.text == exact) ++count;
    return count;
  }

 private:
  WidgetFrames frames_;
  std::string typed_;
};

}  // namespace planner::workspace::testing

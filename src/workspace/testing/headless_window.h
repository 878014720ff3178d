#pragma once
// Where the window lays out its widgets, without a window: the program's own frames run
// headless on a profile's plan (read directly, as screenshot mode reads it) at the window's
// size, so that a window test points at a widget by its accessible label and by what it
// paints, never at coordinates it guessed. The toolkit has one context at a time: a test
// keeps one of these alive only while it asks it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/sync_status.h"
#include "workspace/app/worker_link.h"
#include "workspace/app/workspace_app.h"
#include "workspace/native/headless_frames.h"
#include "workspace/native/painter_recording.h"
#include "workspace/planning/frame_layout.h"
#include "workspace/testing/awaited_threads.h"
#include "workspace/testing/scripted_owner.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/accessibility.h"

namespace planner::workspace::testing {

// How screenshot mode starts on the profile under `data_folder` (LOCALAPPDATA), with its
// variables (FERROWIN_VIEW …) from `variables` and none from the process.
AppStartup screenshot_startup(const std::string& data_folder, std::map<std::string, std::string> variables);

class HeadlessWindow {
 public:
  // The start of screenshot mode on the profile under `data_folder` (LOCALAPPDATA), with
  // its variables (FERROWIN_VIEW …) in `variables`, then `change` to the state it drew
  // (a mode, an anchor), then a few frames.
  HeadlessWindow(const std::string& data_folder, const std::map<std::string, std::string>& variables,
                 const std::function<void(WorkspaceApp&)>& change = {}, Vec2 size = {1366, 768});
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  // The state the frames draw; what a test changes here shows after settle().
  WorkspaceApp& app() { return app_; }
  // Links the window to an owner that has reported `status` and is asked nothing, so that
  // what only a linked window shows (the Sync section, the conflict banner) is laid out as
  // the real window lays it out once it has read that status; then settle().
  void link_with(const SyncStatus& status);
  // Runs a few frames (scroll positions and popups take one to follow), painting the last
  // one into the recording.
  void settle();
  // The input the window gets, in frames of its own, then settle().
  void move_to(Vec2 point);
  void click(Vec2 point);
  void double_click(Vec2 point);
  void secondary_click(Vec2 point);
  void key(Key key, Modifiers modifiers = {});

  // The widgets of the last frame with this label, in the order they were laid out.
  std::vector<AccessEntry> widgets(std::string_view label) const;
  // The centre of the first widget with this label whose centre lies right of `left` (a check
  // box only when no other widget has the label: a task row and its toggle share its title).
  std::optional<Vec2> centre(std::string_view label, float left = 0) const;
  // The rectangle of the first such widget.
  std::optional<Rect> rect(std::string_view label, float left = 0) const;
  // The rectangle of the first widget with this label inside the sidebar (an entry there,
  // not a view's title or a toolbar button of the same name).
  std::optional<Rect> sidebar_rect(std::string_view label) const;
  // Where the frame puts its panels at the window's size now.
  FrameLayout frame_layout() const;
  // The colours the plan's theme and accent paint with, as the window's pixels hold them.
  Palette palette() const;
  // What the last frame painted.
  const RecordingPainter& painted() const { return recording_; }
  // The rectangle and the centre of the first text painted with this content.
  std::optional<Rect> text_rect(std::string_view text) const;
  std::optional<Vec2> text_centre(std::string_view text) const;
  // The rectangle of the first text painted with this content whose centre lies inside
  // `area` (a widget's own label, not another text of the same words).
  std::optional<Rect> text_rect_in(std::string_view text, const Rect& area) const;

 private:
  void frame();
  void press_and_release(Vec2 point);

  Vec2 size_;
  HeadlessFrames frames_;
  WorkspaceApp app_;
  RecordingPainter recording_;
  std::shared_ptr<ScriptedOwner> owner_;
  std::optional<Sender<WorkspaceEvent>> events_;
  // The jobs of the linked window, awaited before the rest goes.
  AwaitedThreads threads_;
};

}  // namespace planner::workspace::testing

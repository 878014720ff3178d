/*
 * Drives the program's frames without a window and looks up what they laid out and painted. The
 * constructor starts the app in screenshot mode and settles it; each public input method then
 * feeds mouse or key state through single frames and settles again. Settling leaves the last
 * frame's paint in the recording, which the text lookups search, while the widget lookups read the
 * accessibility entries held by the app.
 */
#include "workspace/testing/headless_window.h"

#include "workspace/app_update.h"
#include "workspace/frame/frame_panels.h"
#include "workspace/testing/scripted_link.h"

namespace planner::workspace::testing {

namespace {

constexpr int kSettleFrames = 4;

}  // namespace

AppStartup screenshot_startup(const std::string& data_folder, std::map<std::string, std::string> variables) {
  // Replaces any LOCALAPPDATA the caller put in the map, so the folder argument wins.
  variables["LOCALAPPDATA"] = data_folder;
  AppStartup startup;
  startup.screenshot_mode = true;
  // The lambda holds its own copy of the map, so the startup can outlive this call. A name missing
  // from the map reads as unset, even if the process has it.
  startup.env = [variables](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
  return startup;
}

// The app is built from the context of frames_, so frames_ has to stay declared before app_ in the
// class.
HeadlessWindow::HeadlessWindow(const std::string& data_folder, const std::map<std::string, std::string>& variables,
                               const std::function<void(WorkspaceApp&)>& change, Vec2 size)
    : size_(size),
      frames_(size.x, size.y),
      app_(workspace_app_new(frames_.context(), screenshot_startup(data_folder, variables))) {
  if (change) change(app_);
  settle();
}

void HeadlessWindow::link_with(const SyncStatus& status) {
  owner_ = std::make_shared<ScriptedOwner>();
  // Destroys the old link before scripted_link runs; emplace alone would build the new one's
  // argument first.
  app_.link.reset();
  app_.link.emplace(scripted_link(owner_, status, frames_.context().repaint_handle(), events_));
  // Set before settling, so that jobs started through it in those frames already run on threads_.
  app_.services.start_thread = threads_.starter();
  settle();
}

void HeadlessWindow::frame() {
  frames_.frame([&](GuiContext& context) { app_update(app_, context); });
}

void HeadlessWindow::settle() {
  for (int i = 0; i < kSettleFrames; ++i) {
    const bool last = i + 1 == kSettleFrames;
    // Cleared on every pass and attached only on the last, so the recording holds one frame and no
    // text appears in it several times.
    recording_.clear();
    app_.ui.painter_override = last ? &recording_ : nullptr;
    frame();
  }
  // Detached again so that the single frames of later input do not paint into the recording; it
  // keeps the settled frame until the next settle().
  app_.ui.painter_override = nullptr;
}

// Press and release get a frame each, since a frame sees only the mouse state set before it. It
// does not settle, which lets double_click chain two of these.
void HeadlessWindow::press_and_release(Vec2 point) {
  frames_.set_mouse({point.x, point.y, true});
  frame();
  frames_.set_mouse({point.x, point.y, false});
  frame();
}

// Unlike click(), this leaves the pointer at the point, so the settled frames show what hovering
// there does.
void HeadlessWindow::move_to(Vec2 point) {
  frames_.set_mouse({point.x, point.y, false});
  settle();
}

void HeadlessWindow::click(Vec2 point) {
  // One frame with the button up puts the pointer over the widget before the press arrives.
  frames_.set_mouse({point.x, point.y, false});
  frame();
  press_and_release(point);
  frames_.set_mouse({});
  settle();
}

void HeadlessWindow::secondary_click(Vec2 point) {
  frames_.set_mouse({point.x, point.y, false});
  frame();
  // The fourth value is the secondary button; the primary one stays up throughout.
  frames_.set_mouse({point.x, point.y, false, true});
  frame();
  frames_.set_mouse({point.x, point.y, false});
  frame();
  frames_.set_mouse({});
  settle();
}

void HeadlessWindow::key(Key key, Modifiers modifiers) {
  frames_.queue_key(key, modifiers);
  frame();
  settle();
}

void HeadlessWindow::double_click(Vec2 point) {
  frames_.set_mouse({point.x, point.y, false});
  frame();
  // The two clicks follow each other with no settling between them, which would put four more
  // frames between the first release and the second press.
  press_and_release(point);
  press_and_release(point);
  frames_.set_mouse({});
  settle();
}

std::vector<AccessEntry> HeadlessWindow::widgets(std::string_view label) const {
  std::vector<AccessEntry> found;
  for (const AccessEntry& entry : app_.ui.accessibility.entries())
    if (entry.label == label) found.push_back(entry);
  return found;
}

std::optional<Rect> HeadlessWindow::rect(std::string_view label, float left) const {
  // A task's row and its completion toggle carry the same name: the row comes first, and a
  // check box only when nothing else has the name.
  const std::vector<AccessEntry> named = widgets(label);
  // The first pass skips check boxes and the second takes only them. For a row and a toggle with
  // one title, the row is returned unless its centre is not right of `left`, in which case the
  // toggle can be.
  for (const bool check_box : {false, true})
    for (const AccessEntry& entry : named)
      if ((entry.role == AccessRole::CheckBox) == check_box && entry.rect.center().x > left) return entry.rect;
  return std::nullopt;
}

std::optional<Rect> HeadlessWindow::sidebar_rect(std::string_view label) const {
  const std::optional<Rect> sidebar = frame_layout().sidebar;
  if (!sidebar) return std::nullopt;
  for (const AccessEntry& entry : widgets(label))
    if (sidebar->contains(entry.rect.center())) return entry.rect;
  return std::nullopt;
}

// Worked out from the app's present state and the size given at construction, not from the last
// frame.
FrameLayout HeadlessWindow::frame_layout() const { return app_frame_layout(app_, size_); }

Palette HeadlessWindow::palette() const { return build_palette(app_.model.appearance, app_.model.accent); }

std::optional<Vec2> HeadlessWindow::centre(std::string_view label, float left) const {
  const std::optional<Rect> found = rect(label, left);
  return found ? std::optional(found->center()) : std::nullopt;
}

std::optional<Rect> HeadlessWindow::text_rect(std::string_view text) const {
  for (const PaintedText& painted : recording_.all<PaintedText>())
    if (painted.text == text) return Rect::from_min_size(painted.top_left, painted.size);
  return std::nullopt;
}

std::optional<Rect> HeadlessWindow::text_rect_in(std::string_view text, const Rect& area) const {
  for (const PaintedText& painted : recording_.all<PaintedText>()) {
    // The position is tested by the text's centre, so a text that overhangs the area's edge still
    // counts.
    const Rect place = Rect::from_min_size(painted.top_left, painted.size);
    if (painted.text == text && area.contains(place.center())) return place;
  }
  return std::nullopt;
}

std::optional<Vec2> HeadlessWindow::text_centre(std::string_view text) const {
  const std::optional<Rect> found = text_rect(text);
  return found ? std::optional(found->center()) : std::nullopt;
}

}  // namespace planner::workspace::testing

#pragma once
// A window on the screen tests' display driven the way a person drives it: the pointer
// moved, pressed and released and keys typed through xdotool (the X server's test
// extension, so the window takes them as real input), with captures of the window to wait
// on. Input may be sent in bursts: the window queues it and hands it to its frames in
// order, so nothing needs to wait between two steps of input. A step waits for what the
// window shows, or, to see that nothing changed, for frames drawn after it (a window
// started with kFrameCountVariable set counts them on itself).

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/testing/image_files.h"

namespace planner::workspace::testing {

// Set in a window's environment, it publishes the number of frames it has drawn.
inline constexpr const char* kFrameCountVariable = "FERROWIN_FRAME_COUNT";

class DrivenWindow {
 public:
  // The window of the process on the display, waited for; ok() says whether it came. (A
  // window of an earlier test's process may linger on the display a moment after its end.)
  explicit DrivenWindow(pid_t process);

  bool ok() const { return !id_.empty(); }
  const std::string& id() const { return id_; }

  // Gives the window the keyboard.
  void focus() const;
  void move(Vec2 point) const;
  void press() const;
  void release() const;
  // Moves there, clicks (twice, at once, for a double click), then moves the pointer off
  // the window.
  void click(Vec2 point) const;
  void double_click(Vec2 point) const;
  void secondary_click(Vec2 point) const;
  // The wheels as X buttons: the vertical wheel up and down, the horizontal one left and
  // right.
  enum class Wheel { Up = 4, Down = 5, Left = 6, Right = 7 };
  // Moves there and turns the wheel by `notches`; the pointer stays, over what takes them.
  void wheel(Vec2 point, Wheel direction, int notches) const;
  // Clicks at `point` and keeps the pointer there until `shown` holds of the window (what the
  // click does, drawn or stored), then moves it off the window: the window reads the
  // pointer's place when it draws, so a pointer moved off before it drew the press and the
  // release would click elsewhere. Whether `shown` came to hold within `limit`.
  bool click_until(Vec2 point, const std::function<bool(const RgbImage&)>& shown,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
  bool secondary_click_until(Vec2 point, const std::function<bool(const RgbImage&)>& shown,
                             std::chrono::milliseconds limit = std::chrono::seconds(10));
  bool double_click_until(Vec2 point, const std::function<bool(const RgbImage&)>& shown,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Clicks into a text field at its middle and types `text`, the pointer resting on the
  // field until the window shows its pixels changed (the text in place of the hint, or the
  // caret): the press is then seen on the field, and the keys reach it. Whether it showed that.
  bool click_and_type(const Rect& field, const std::string& text);
  // Keys in xdotool's names ("ctrl+Return", "shift+Return", "alt+8").
  void key(const std::string& keys) const;
  void type(const std::string& text) const;
  // Types the text at machine speed: every key right after the one before.
  void type_at_once(const std::string& text) const;
  // Keys held down and let go apart; sent one right after the other, they are still held
  // for a frame.
  void key_down(const std::string& keys) const;
  void key_up(const std::string& keys) const;
  // Moves the pointer off the window.
  void park() const;

  // The number of frames the window has drawn; none when it does not count them.
  std::optional<unsigned long> frames_drawn() const;
  // Waits until the window has drawn `count` frames since the last input sent through this
  // object began (frames that took that input in, or came after it), or `limit` passes.
  bool wait_frames(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  // The window's pixels now.
  std::optional<RgbImage> capture() const;
  // Captures until `holds` is true of the capture or `limit` passes; the last capture is
  // kept in last().
  bool capture_until(const std::function<bool(const RgbImage&)>& holds,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));
  const std::optional<RgbImage>& last() const { return last_; }

  // Moves the pointer to `point` and waits until the window shows a change inside `area` (a
  // widget there hovered, or left): the window has then taken in all input sent before,
  // typed text included. False when nothing changed there.
  bool move_and_wait(Vec2 point, const Rect& area);
  // Waits until the window shows a modal over its panels, or with `shown` false none: the
  // brand at the sidebar's top, dimmed by a modal's backdrop, differs from `plain` (a capture
  // without one). A capture that never shows it is left in screen-test-output.
  bool wait_for_modal(bool shown, const RgbImage& plain);
  // Once a save from the task editor has reached the owner: the editor closes by itself when
  // the window takes the confirmation, within its short wait or later; one not taken within
  // two seconds is closed with Escape. Whether it closed.
  bool close_saved_editor(const RgbImage& plain);
  // Presses at `from`, moves to `to` in steps, waits until `over_target` holds of the
  // window (the target showing that it takes the drop), then releases. False when the
  // target never showed it; the button is released either way.
  bool drag(Vec2 from, Vec2 to, const std::function<bool(const RgbImage&)>& over_target);
  // drag() from the middle of `source` that is sure of its press, for a source that shows
  // its hover and whose drag changes the window near it (a preview drawn by the pointer):
  // the pointer rests on the source until the window shows it hovered, is pressed there and
  // goes to and fro on it, past the drag threshold from wherever the window took the press,
  // until the window changes near the source outside it; only then does it go to `to`. The
  // window reads the pointer's place when it draws, so a pointer that left the source
  // before the window drew the press would press elsewhere.
  bool drag_from(const Rect& source, Vec2 to, const std::function<bool(const RgbImage&)>& over_target);

 private:
  // Runs xdotool; with `input`, what it sends is input, and the frames drawn before it are
  // noted for wait_frames.
  void xdotool(const std::vector<std::string>& args, bool input = true) const;
  // Moves to the point and clicks with xdotool's `click` arguments, then waits as the
  // click_until family does.
  bool clicks_until(const std::vector<std::string>& click, Vec2 point,
                    const std::function<bool(const RgbImage&)>& shown, std::chrono::milliseconds limit);

  std::string id_;
  // The frames drawn before the last input was sent (noted by the const input functions).
  mutable std::optional<unsigned long> frames_before_input_;
  std::optional<RgbImage> last_;
};

// The colour as the window's pixels hold it (0xRRGGBB).
std::uint32_t packed_rgb(Color colour);
// Whether any pixel of the image inside `area` (clipped to the image) has the colour.
bool area_has_colour(const RgbImage& image, const Rect& area, std::uint32_t colour);
// Whether the two images differ anywhere inside `area`.
bool area_differs(const RgbImage& a, const RgbImage& b, const Rect& area);
// The first and last columns inside `area` (clipped to the image) holding a pixel unlike
// the colour most of the area has (its background); none when the area is all that colour.
std::optional<std::pair<int, int>> drawn_columns(const RgbImage& image, const Rect& area);
// Whether the image shows a text where the window's own layout painted it in `text`:
// drawn from its left end to its right end, a few pixels either way, and not beyond, so
// that a longer or shorter text there does not pass.
bool shows_text_at(const RgbImage& image, const Rect& text);
// shows_text_at as a condition to wait for.
std::function<bool(const RgbImage&)> showing_text_at(const Rect& text);
// Whether an image shows a modal over the window's panels: the sidebar's brand, dimmed by a
// modal's backdrop, differs from `plain` (a capture without one).
std::function<bool(const RgbImage&)> showing_modal_over(const RgbImage& plain);
// Whether an image shows `target` outlined in `colour` along the middle of its left edge,
// as a day target does while a task dragged over it may be dropped there.
std::function<bool(const RgbImage&)> outlined_for_drop(const Rect& target, Color colour);

}  // namespace planner::workspace::testing

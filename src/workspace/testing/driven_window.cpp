/*
 * Drives a window by running xdotool on the shared screen display and judges the outcome by
 * polling captures of the window's pixels. Input first notes the window's frame count, from which
 * wait_frames counts; capture_until keeps its latest image in last_, used for failure pictures and
 * as a reference by drag_from. The steps that wait for a result hold the pointer in place until a
 * capture satisfies the condition or the limit passes, and park it afterwards. The free functions
 * compare and measure pixels in a rectangle clipped to the image. All input and captures need
 * screen_display() to be non-null, so a DrivenWindow belongs inside a running test.
 */
#include "workspace/testing/driven_window.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <gtest/gtest.h>

#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace::testing {

namespace {

constexpr int kDragSteps = 12;
// How far drag_from goes to and fro on its source (past the toolkit's 6-point threshold),
// and how far around the source it looks for the drag's first change.
constexpr float kToAndFro = 12;
constexpr float kNearSource = 150;
// The sidebar's brand, which only a modal's backdrop changes.
constexpr Rect kSidebarBrand{{10, 10}, {160, 40}};

// xdotool is given whole pixels: 10.4 becomes "10" and 10.5 becomes "11".
std::string coordinate(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

// The pixel rows and columns of `area` inside an image of this size.
struct PixelSpan {
  std::size_t left, top, right, bottom;  // right and bottom excluded
};
// Rounds outwards, so that a partly covered pixel counts: x from 10.2 to 12.1 gives left 10 and
// right 13, columns 10 to 12. Clamping to the image makes an area wholly outside it an empty span,
// over which the callers' loops do nothing.
PixelSpan pixel_span(const RgbImage& image, const Rect& area) {
  const auto clamp = [](float v, std::size_t limit) {
    return static_cast<std::size_t>(std::clamp(v, 0.0f, static_cast<float>(limit)));
  };
  return {clamp(std::floor(area.min.x), image.width), clamp(std::floor(area.min.y), image.height),
          clamp(std::ceil(area.max.x), image.width), clamp(std::ceil(area.max.y), image.height)};
}

// Whether the two images differ inside `area` but outside `hole`.
bool differs_outside(const RgbImage& a, const RgbImage& b, const Rect& area, const Rect& hole) {
  // Images of unequal size count as different, which also keeps the reads of `b` in bounds, as the
  // span is clipped to `a` alone.
  if (a.width != b.width || a.height != b.height) return true;
  const PixelSpan span = pixel_span(a, area);
  // A pixel belongs to the hole when its centre does: column 7 is tested at 7.5.
  for (std::size_t y = span.top; y < span.bottom; ++y)
    for (std::size_t x = span.left; x < span.right; ++x)
      if (!hole.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) &&
          a.pixel(x, y) != b.pixel(x, y))
        return true;
  return false;
}

}  // namespace

DrivenWindow::DrivenWindow(pid_t process) {
  // The result of the wait is not used: after 20 seconds without a window id_ stays empty, and
  // ok() reports that.
  planner::testing::eventually(
      [&] {
        const auto search = run_program_with("/usr/bin/xdotool", {"search", "--pid", std::to_string(process)},
                                             screen_display()->environment());
        const auto end = search.out.find('\n');
        // Only the first line is taken, so "123\n456\n" gives the id 123; output without a
        // complete, non-empty first line means trying again.
        if (search.status != 0 || end == std::string::npos || end == 0) return false;
        id_ = search.out.substr(0, end);
        return true;
      },
      std::chrono::seconds(20));
}

void DrivenWindow::xdotool(const std::vector<std::string>& args, bool input) const {
  // Noted before the program runs, so that frames drawn while it is still sending count as frames
  // since the input.
  if (input) frames_before_input_ = frames_drawn();
  const auto run = run_program_with("/usr/bin/xdotool", args, screen_display()->environment());
  // A failed assertion returns from this function only: the test is marked failed, but the calling
  // step goes on.
  ASSERT_EQ(run.status, 0) << run.err;
}

// The window takes the focus only once it is mapped, a moment after it was created.
void DrivenWindow::focus() const {
  // Runs the program directly instead of through xdotool(), whose assertion would fail the test on
  // the first refused attempt.
  const bool focused = planner::testing::eventually(
      [&] {
        return run_program_with("/usr/bin/xdotool", {"windowfocus", "--sync", id_}, screen_display()->environment())
                   .status == 0;
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(focused) << "the window never took the focus";
}

void DrivenWindow::move(Vec2 point) const {
  xdotool({"mousemove", "--window", id_, coordinate(point.x), coordinate(point.y)});
}

// Press and release carry no position: they act wherever the pointer is, so a move has to come
// first.
void DrivenWindow::press() const { xdotool({"mousedown", "1"}); }
void DrivenWindow::release() const { xdotool({"mouseup", "1"}); }

void DrivenWindow::click(Vec2 point) const {
  xdotool({"mousemove", "--window", id_, coordinate(point.x), coordinate(point.y), "click", "1"});
  park();
}

void DrivenWindow::secondary_click(Vec2 point) const {
  xdotool({"mousemove", "--window", id_, coordinate(point.x), coordinate(point.y), "click", "3"});
  park();
}

// Both clicks at once: the window gives each press and release a frame of its own and
// measures the double click by when they arrived.
void DrivenWindow::double_click(Vec2 point) const {
  xdotool({"mousemove", "--window", id_, coordinate(point.x), coordinate(point.y), "click", "--repeat", "2", "--delay",
           "0", "1"});
  park();
}

void DrivenWindow::wheel(Vec2 point, Wheel direction, int notches) const {
  // The enum's value is the X button itself, and each notch is one click of it: three notches Down
  // are sent as "click --repeat 3 5".
  xdotool({"mousemove", "--window", id_, coordinate(point.x), coordinate(point.y), "click", "--repeat",
           std::to_string(notches), std::to_string(static_cast<int>(direction))});
}

bool DrivenWindow::click_until(Vec2 point, const std::function<bool(const RgbImage&)>& shown,
                               std::chrono::milliseconds limit) {
  return clicks_until({"1"}, point, shown, limit);
}

bool DrivenWindow::secondary_click_until(Vec2 point, const std::function<bool(const RgbImage&)>& shown,
                                         std::chrono::milliseconds limit) {
  return clicks_until({"3"}, point, shown, limit);
}

// As double_click, 150 ms apart.
bool DrivenWindow::double_click_until(Vec2 point, const std::function<bool(const RgbImage&)>& shown,
                                      std::chrono::milliseconds limit) {
  return clicks_until({"--repeat", "2", "--delay", "150", "1"}, point, shown, limit);
}

bool DrivenWindow::clicks_until(const std::vector<std::string>& click, Vec2 point,
                                const std::function<bool(const RgbImage&)>& shown, std::chrono::milliseconds limit) {
  // The caller's arguments follow "click", the button last: a double click ends in "click --repeat
  // 2 --delay 150 1".
  std::vector<std::string> args{"mousemove", "--window", id_, coordinate(point.x), coordinate(point.y), "click"};
  args.insert(args.end(), click.begin(), click.end());
  xdotool(args);
  const bool seen = capture_until(shown, limit);
  park();
  // last_ is the final capture that did not satisfy `shown`, saved to show what the window held
  // instead; it is empty if that capture itself failed.
  if (!seen && last_) write_png_rgb(screen_artifact("click-never-shown.png"), *last_);
  return seen;
}

bool DrivenWindow::click_and_type(const Rect& field, const std::string& text) {
  // Taken before any input, so that the field is compared with its untouched state; without this
  // capture nothing is sent.
  const std::optional<RgbImage> before = capture();
  if (!before) return false;
  xdotool({"mousemove", "--window", id_, coordinate(field.center().x), coordinate(field.center().y), "click", "1"});
  type(text);
  const bool seen = capture_until([&](const RgbImage& now) { return area_differs(now, *before, field); });
  park();
  return seen;
}

// Modifiers still held, for instance by key_down, are lifted while these keys are sent, so that
// only those named in `keys` apply.
void DrivenWindow::key(const std::string& keys) const { xdotool({"key", "--clearmodifiers", keys}); }

void DrivenWindow::key_down(const std::string& keys) const { xdotool({"keydown", keys}); }
void DrivenWindow::key_up(const std::string& keys) const { xdotool({"keyup", keys}); }

void DrivenWindow::type(const std::string& text) const { xdotool({"type", "--delay", "20", text}); }
void DrivenWindow::type_at_once(const std::string& text) const { xdotool({"type", "--delay", "0", text}); }

void DrivenWindow::park() const {
  // Parking does not go through xdotool(), so it notes the count itself. After a click that parks,
  // wait_frames therefore counts from the parking, not from the click.
  frames_before_input_ = frames_drawn();
  screen_display()->park_pointer();
}

std::optional<unsigned long> DrivenWindow::frames_drawn() const {
  return cardinal_property(*screen_display(), id_, "_FERROWIN_FRAMES_DRAWN");
}

bool DrivenWindow::wait_frames(int count, std::chrono::milliseconds limit) const {
  // With 40 frames noted, a count of 2 waits for 42. Without a note it starts from 0, and a window
  // that publishes no count lets the limit pass and gives false.
  const unsigned long from = frames_before_input_.value_or(0);
  return planner::testing::eventually(
      [&] {
        const std::optional<unsigned long> now = frames_drawn();
        return now && *now >= from + static_cast<unsigned long>(count);
      },
      limit);
}

std::optional<RgbImage> DrivenWindow::capture() const { return capture_window(*screen_display(), id_); }

bool DrivenWindow::capture_until(const std::function<bool(const RgbImage&)>& holds, std::chrono::milliseconds limit) {
  return planner::testing::eventually(
      [&] {
        // Replaced on every attempt, even by a failed capture, so after success last_ is exactly
        // the image that satisfied `holds`.
        last_ = capture();
        return last_ && holds(*last_);
      },
      limit);
}

bool DrivenWindow::move_and_wait(Vec2 point, const Rect& area) {
  // Has to precede the move: a capture taken after it might already show the hover, and no change
  // would then be found.
  const std::optional<RgbImage> before = capture();
  if (!before) return false;
  move(point);
  return capture_until([&](const RgbImage& now) { return area_differs(now, *before, area); });
}

bool DrivenWindow::wait_for_modal(bool shown, const RgbImage& plain) {
  const auto modal = showing_modal_over(plain);
  const bool seen = capture_until([&](const RgbImage& image) { return modal(image) == shown; });
  if (!seen && last_)
    write_png_rgb(screen_artifact(shown ? "modal-never-shown.png" : "modal-never-closed.png"), *last_);
  return seen;
}

bool DrivenWindow::close_saved_editor(const RgbImage& plain) {
  const auto modal = showing_modal_over(plain);
  // Escape is sent only if the modal is still seen after two seconds, so that an editor that
  // closed by itself leaves no stray key for the window beneath.
  if (capture_until([&](const RgbImage& image) { return !modal(image); }, std::chrono::seconds(2))) return true;
  key("Escape");
  return wait_for_modal(false, plain);
}

bool DrivenWindow::drag(Vec2 from, Vec2 to, const std::function<bool(const RgbImage&)>& over_target) {
  move(from);
  press();
  // A few points sideways first, still on the widget, so that the press is seen on it even
  // when it reaches the same frame as the first moves.
  for (int step = 1; step <= 3; ++step) move({from.x + static_cast<float>(step * 3), from.y});
  // Goes on from where the sideways moves of 3, 6 and 9 pixels ended, so the pointer does not jump
  // back. From x 100 to x 229 it starts at 109 and takes twelve steps of 10; the last has t = 1
  // and lands on `to`.
  const Vec2 start{from.x + 9, from.y};
  for (int step = 1; step <= kDragSteps; ++step) {
    const float t = static_cast<float>(step) / kDragSteps;
    move({start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t});
  }
  // Waited for with the button still down, since the target shows that it takes the drop only
  // during the drag.
  const bool shown = capture_until(over_target);
  release();
  park();
  return shown;
}

bool DrivenWindow::drag_from(const Rect& source, Vec2 to, const std::function<bool(const RgbImage&)>& over_target) {
  const Vec2 from = source.center();
  if (!move_and_wait(from, source)) return false;
  // The image that ended move_and_wait, with the hover already drawn, so that the hover is not
  // taken for the drag's first change.
  const RgbImage hovered = *last_;
  const Rect near{source.min - Vec2{kNearSource, kNearSource}, source.max + Vec2{kNearSource, kNearSource}};
  press();
  bool aside = false;
  // The condition also acts: each capture without a change moves the pointer 12 pixels aside or
  // back, so the window keeps getting motion until the drag starts. Changes inside the source are
  // left out, because the press may alter its look without any drag.
  const bool started = capture_until([&](const RgbImage& image) {
    if (differs_outside(image, hovered, near, source)) return true;
    aside = !aside;
    move({from.x + (aside ? kToAndFro : 0.0f), from.y});
    return false;
  });
  bool shown = false;
  if (started) {
    // The to-and-fro may have stopped at either end, so the path starts from the end where the
    // pointer now is.
    const Vec2 start{from.x + (aside ? kToAndFro : 0.0f), from.y};
    for (int step = 1; step <= kDragSteps; ++step) {
      const float t = static_cast<float>(step) / kDragSteps;
      move({start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t});
    }
    shown = capture_until(over_target);
  } else if (last_) {
    write_png_rgb(screen_artifact("drag-never-started.png"), *last_);
  }
  // Off the source first, so that a press the window took late is no click on it.
  if (!shown) park();
  release();
  park();
  return shown;
}

// Red 0x12, green 0x34 and blue 0x56 give 0x123456; the colour's alpha, if it has one, plays no
// part.
std::uint32_t packed_rgb(Color colour) {
  return static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
}

// The match is exact, so a pixel blended with its surroundings does not count; an area outside the
// image gives false.
bool area_has_colour(const RgbImage& image, const Rect& area, std::uint32_t colour) {
  const PixelSpan span = pixel_span(image, area);
  for (std::size_t y = span.top; y < span.bottom; ++y)
    for (std::size_t x = span.left; x < span.right; ++x)
      if (image.pixel(x, y) == colour) return true;
  return false;
}

bool area_differs(const RgbImage& a, const RgbImage& b, const Rect& area) {
  // A window that changed size counts as changed, whatever the area.
  if (a.width != b.width || a.height != b.height) return true;
  const PixelSpan span = pixel_span(a, area);
  for (std::size_t y = span.top; y < span.bottom; ++y)
    for (std::size_t x = span.left; x < span.right; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return true;
  return false;
}

std::optional<std::pair<int, int>> drawn_columns(const RgbImage& image, const Rect& area) {
  const PixelSpan span = pixel_span(image, area);
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::size_t y = span.top; y < span.bottom; ++y)
    for (std::size_t x = span.left; x < span.right; ++x) ++counts[image.pixel(x, y)];
  // Nothing was counted because the clipped area is empty; max_element would return end() here,
  // which must not be dereferenced.
  if (counts.empty()) return std::nullopt;
  const std::uint32_t background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                     return a.second < b.second;
                                   })->first;
  std::optional<std::pair<int, int>> columns;
  // The first differing pixel settles a column. The first such column stays fixed while the second
  // moves right, so drawn columns 12, 13 and 20 give {12, 20}, gaps included.
  for (std::size_t x = span.left; x < span.right; ++x)
    for (std::size_t y = span.top; y < span.bottom; ++y) {
      if (image.pixel(x, y) == background) continue;
      const int column = static_cast<int>(x);
      columns = columns ? std::pair(columns->first, column) : std::pair(column, column);
      break;
    }
  return columns;
}

bool shows_text_at(const RgbImage& image, const Rect& text) {
  // The margin searched has to exceed the slack, or text running on past the end would go
  // unnoticed. For a text from x 100 to 160, columns 95 to 164 are searched; a longer one reaches
  // column 164, whose right edge 165 is 5 off, more than the 3 allowed.
  constexpr float kBeyond = 5;
  constexpr float kSlack = 3;
  const auto columns = drawn_columns(image, {{text.min.x - kBeyond, text.min.y}, {text.max.x + kBeyond, text.max.y}});
  // The last column is an index, so 1 is added to get its right edge, comparable with max.x.
  return columns && std::abs(static_cast<float>(columns->first) - text.min.x) <= kSlack &&
         std::abs(static_cast<float>(columns->second + 1) - text.max.x) <= kSlack;
}

std::function<bool(const RgbImage&)> showing_text_at(const Rect& text) {
  return [text](const RgbImage& image) { return shows_text_at(image, text); };
}

std::function<bool(const RgbImage&)> showing_modal_over(const RgbImage& plain) {
  // Holds its own copy of `plain`, so the condition stays valid after the caller's image is gone.
  return [plain](const RgbImage& image) { return area_differs(image, plain, kSidebarBrand); };
}

std::function<bool(const RgbImage&)> outlined_for_drop(const Rect& target, Color colour) {
  // A patch 4 pixels wide and 8 high: a target from (100, 200) to (300, 400) is checked at x 100
  // to 104 and y 296 to 304, where one pixel of the colour is enough.
  const Rect edge{{target.min.x, target.center().y - 4}, {target.min.x + 4, target.center().y + 4}};
  return [edge, colour](const RgbImage& image) { return area_has_colour(image, edge, packed_rgb(colour)); };
}

}  // namespace planner::workspace::testing

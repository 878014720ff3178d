/*
 * Feeds scripted bursts of window input to an InputQueue and checks how take_frame groups them,
 * how far it moves the toolkit's clock and what a typing hold keeps back. No window or toolkit
 * runs: the GLFW names serve only as key codes, and arrival and frame times are passed in, so the
 * results do not depend on how fast the test runs. The grouping cases each start from a fresh
 * queue, while the other two tests carry one queue through successive steps, whose order therefore
 * matters.
 */
#include "workspace/native/input_queue.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planner::workspace {
namespace {

using namespace std::chrono_literals;

// The queue takes the modifiers from the input itself and does not work them out from earlier Ctrl
// or Shift presses, so a burst must state them on each key.
KeyInput down(int code, Modifiers modifiers = {}) { return KeyInput{.code = code, .modifiers = modifiers}; }
KeyInput up(int code, Modifiers modifiers = {}) {
  return KeyInput{.code = code, .pressed = false, .modifiers = modifiers};
}
// Still counts as pressed, so a repetition of an arrow is one more press read by state and needs a
// frame of its own.
KeyInput repeat(int code) { return KeyInput{.code = code, .repeat = true}; }
CharacterInput text(char32_t c) { return CharacterInput{c}; }
ButtonInput press(int button = 0) { return ButtonInput{.button = button}; }
ButtonInput release(int button = 0) { return ButtonInput{.button = button, .pressed = false}; }
PointerInput pointer(float x, float y) { return PointerInput{x, y}; }

// The frames a burst of input that arrived together is handed to the toolkit in.
std::vector<std::vector<WindowInput>> frames_of(const std::vector<WindowInput>& burst) {
  InputQueue queue;
  // One time serves for arrival and frame alike: the grouping looks at the kind and order of the
  // inputs, not at when they came.
  const Clock::time_point arrived = Clock::now();
  for (const WindowInput& input : burst) queue.push(input, arrived);
  // A fresh frame with no hold admits whatever comes first, so n inputs need at most n frames. The
  // loop allows n + 1, so a queue that stops moving gives a wrong result instead of an endless
  // loop.
  std::vector<std::vector<WindowInput>> frames;
  while (!queue.empty() && frames.size() <= burst.size()) frames.push_back(queue.take_frame(arrived).inputs);
  return frames;
}

TEST(InputQueue, ABurstIsSplitSoThatNoKeyOrButtonChangesTwiceInAFrame) {
  const Modifiers ctrl{.ctrl = true};
  const Modifiers shift{.shift = true};
  // The expected frames, joined end to end, repeat the burst: inputs are split but not reordered
  // or dropped.
  struct Case {
    const char* what;
    std::vector<WindowInput> burst;
    std::vector<std::vector<WindowInput>> frames;
  };
  // Each case follows from what the frame has noted when an input asks to join. In the Ctrl+A
  // case, Ctrl joins an empty frame, and A joins as a key read by state; the release of A is then
  // refused, because A is already noted as such a key, and Ctrl's release waits behind it. In the
  // next frame both are plain releases and go together. Keys with code -1 are not noted as changed
  // at all, which is why the last case fits in one frame.
  const std::vector<Case> cases = {
      {"typed letters, each pressed, typed and let go, share a frame",
       {down(GLFW_KEY_A), text('a'), up(GLFW_KEY_A), down(GLFW_KEY_B), text('b'), up(GLFW_KEY_B), down(GLFW_KEY_A),
        text('a'), up(GLFW_KEY_A)},
       {{down(GLFW_KEY_A), text('a'), up(GLFW_KEY_A), down(GLFW_KEY_B), text('b'), up(GLFW_KEY_B), down(GLFW_KEY_A),
         text('a'), up(GLFW_KEY_A)}}},
      {"capitals: Shift changes beside typed characters, which carry their case",
       {down(GLFW_KEY_A), text('a'), down(GLFW_KEY_LEFT_SHIFT), down(GLFW_KEY_A, shift), text('A'),
        up(GLFW_KEY_A, shift), up(GLFW_KEY_LEFT_SHIFT, shift), down(GLFW_KEY_LEFT_SHIFT), down(GLFW_KEY_B, shift),
        text('B')},
       {{down(GLFW_KEY_A), text('a'), down(GLFW_KEY_LEFT_SHIFT), down(GLFW_KEY_A, shift), text('A'),
         up(GLFW_KEY_A, shift), up(GLFW_KEY_LEFT_SHIFT, shift), down(GLFW_KEY_LEFT_SHIFT), down(GLFW_KEY_B, shift),
         text('B')}}},
      {"Ctrl+A at machine speed: both held in the first frame",
       {down(GLFW_KEY_LEFT_CONTROL), down(GLFW_KEY_A, ctrl), up(GLFW_KEY_A, ctrl), up(GLFW_KEY_LEFT_CONTROL, ctrl)},
       {{down(GLFW_KEY_LEFT_CONTROL), down(GLFW_KEY_A, ctrl)},
        {up(GLFW_KEY_A, ctrl), up(GLFW_KEY_LEFT_CONTROL, ctrl)}}},
      {"Ctrl let go before A: the press of A keeps Ctrl in its frame",
       {down(GLFW_KEY_LEFT_CONTROL), down(GLFW_KEY_A, ctrl), up(GLFW_KEY_LEFT_CONTROL, ctrl), up(GLFW_KEY_A)},
       {{down(GLFW_KEY_LEFT_CONTROL), down(GLFW_KEY_A, ctrl)}, {up(GLFW_KEY_LEFT_CONTROL, ctrl), up(GLFW_KEY_A)}}},
      {"Shift pressed after Tab waits: Tab was pressed without it",
       {down(GLFW_KEY_TAB), down(GLFW_KEY_LEFT_SHIFT), up(GLFW_KEY_TAB)},
       {{down(GLFW_KEY_TAB)}, {down(GLFW_KEY_LEFT_SHIFT), up(GLFW_KEY_TAB)}}},
      {"Ctrl after typed characters waits: the toolkit drops a frame's characters while it is down",
       {down(GLFW_KEY_A), text('a'), up(GLFW_KEY_A), down(GLFW_KEY_LEFT_CONTROL), down(GLFW_KEY_A, ctrl)},
       {{down(GLFW_KEY_A), text('a'), up(GLFW_KEY_A)}, {down(GLFW_KEY_LEFT_CONTROL), down(GLFW_KEY_A, ctrl)}}},
      {"characters after Ctrl let go wait too",
       {down(GLFW_KEY_LEFT_CONTROL), up(GLFW_KEY_LEFT_CONTROL, ctrl), text('a')},
       {{down(GLFW_KEY_LEFT_CONTROL), up(GLFW_KEY_LEFT_CONTROL, ctrl)}, {text('a')}}},
      {"a letter typed after Ctrl+A is a press of its own",
       {down(GLFW_KEY_A, ctrl), up(GLFW_KEY_A, ctrl), down(GLFW_KEY_A)},
       {{down(GLFW_KEY_A, ctrl)}, {up(GLFW_KEY_A, ctrl), down(GLFW_KEY_A)}}},
      {"a press read by state after the key was let go is a press of its own",
       {down(GLFW_KEY_A), up(GLFW_KEY_A), down(GLFW_KEY_A, ctrl)},
       {{down(GLFW_KEY_A), up(GLFW_KEY_A)}, {down(GLFW_KEY_A, ctrl)}}},
      {"Tab after typing: the characters reach their field in the frame of the Tab, what follows waits",
       {down(GLFW_KEY_A), text('a'), up(GLFW_KEY_A), down(GLFW_KEY_TAB), text('b'), up(GLFW_KEY_TAB)},
       {{down(GLFW_KEY_A), text('a'), up(GLFW_KEY_A), down(GLFW_KEY_TAB)}, {text('b'), up(GLFW_KEY_TAB)}}},
      {"a click after typing waits for the characters to reach their field",
       {text('x'), pointer(4, 4), press(), release()},
       {{text('x'), pointer(4, 4)}, {press()}, {release()}}},
      {"characters after a click wait for the field it gave the keyboard",
       {press(), text('y'), release()},
       {{press()}, {text('y'), release()}}},
      {"characters after Enter wait for the frame after it",
       {text('x'), down(GLFW_KEY_ENTER), text('y'), up(GLFW_KEY_ENTER)},
       {{text('x'), down(GLFW_KEY_ENTER)}, {text('y'), up(GLFW_KEY_ENTER)}}},
      {"characters after a key held with Ctrl wait too",
       {down(GLFW_KEY_V, ctrl), text('z')},
       {{down(GLFW_KEY_V, ctrl)}, {text('z')}}},
      {"two editing keys, one a frame: a text field acts on one a frame",
       {down(GLFW_KEY_END), down(GLFW_KEY_BACKSPACE), up(GLFW_KEY_END), up(GLFW_KEY_BACKSPACE)},
       {{down(GLFW_KEY_END)}, {down(GLFW_KEY_BACKSPACE), up(GLFW_KEY_END)}, {up(GLFW_KEY_BACKSPACE)}}},
      {"a held key's repetitions, one a frame",
       {down(GLFW_KEY_RIGHT), repeat(GLFW_KEY_RIGHT), repeat(GLFW_KEY_RIGHT)},
       {{down(GLFW_KEY_RIGHT)}, {repeat(GLFW_KEY_RIGHT)}, {repeat(GLFW_KEY_RIGHT)}}},
      {"a double click: each press and release in a frame of its own",
       {pointer(5, 5), press(), release(), press(), release()},
       {{pointer(5, 5), press()}, {release()}, {press()}, {release()}}},
      {"two buttons change in one frame, each once",
       {press(0), press(1), release(0), release(1)},
       {{press(0), press(1)}, {release(0), release(1)}}},
      {"a click is seen where it happened: a move after the press waits",
       {pointer(1, 1), pointer(2, 2), press(), pointer(9, 9), release()},
       {{pointer(1, 1), pointer(2, 2), press()}, {pointer(9, 9), release()}}},
      {"the wheel turns where the pointer was",
       {pointer(1, 1), WheelInput{0, 1}, WheelInput{0, 2}, pointer(50, 50)},
       {{pointer(1, 1), WheelInput{0, 1}, WheelInput{0, 2}}, {pointer(50, 50)}}},
      {"a focus change stands alone",
       {down(GLFW_KEY_A), FocusInput{false}, FocusInput{true}, down(GLFW_KEY_B)},
       {{down(GLFW_KEY_A)}, {FocusInput{false}}, {FocusInput{true}}, {down(GLFW_KEY_B)}}},
      {"keys the toolkit has no index for never wait",
       {down(-1), text('q'), up(-1), down(-1), text('r'), up(-1)},
       {{down(-1), text('q'), up(-1), down(-1), text('r'), up(-1)}}},
  };
  // Inputs are compared with all their fields, modifiers included, and a failing case does not
  // stop those after it.
  for (const Case& c : cases) EXPECT_EQ(frames_of(c.burst), c.frames) << c.what;
}

TEST(InputQueue, TheToolkitsClockFollowsTheArrivalOfInput) {
  InputQueue queue;
  const Clock::time_point start = Clock::now();
  // A double click that reached the window within 3 ms, taken in frames 200 ms apart.
  queue.push(press(), start);
  queue.push(release(), start + 1ms);
  queue.push(press(), start + 2ms);
  queue.push(release(), start + 3ms);
  std::vector<float> steps;
  // The button changes with each input, so the first four frames take one input each and the
  // fifth, at start + 1000 ms, takes none. Measured by frame times, the two presses would be 400
  // ms apart, more than ImGui's default double click time of 0.3 s.
  for (int frame = 0; frame < 5; ++frame) steps.push_back(queue.take_frame(start + 200ms * (frame + 1)).time_step);
  // There is no earlier time to measure from, so the step is fixed; the clock itself is set to the
  // arrival of the first press, which the next steps count from.
  EXPECT_FLOAT_EQ(steps[0], InputQueue::kFirstTimeStep);
  // The second press is 2 ms after the first on the toolkit's clock: still a double click.
  EXPECT_NEAR(steps[1] + steps[2], 0.002f, 0.0002f);
  // From 2 ms to 3 ms after start. The clock is then at 3 ms, which leaves 997 ms for the empty
  // frame at 1000 ms.
  EXPECT_NEAR(steps[3], 0.001f, 0.0002f);
  // A frame without input catches up with its own time.
  EXPECT_NEAR(steps[4], 0.997f, 0.001f);

  // Frames faster than the clock's resolution still move it.
  EXPECT_FLOAT_EQ(queue.take_frame(start + 1000ms).time_step, InputQueue::kLeastTimeStep);
}

TEST(InputQueue, HeldTypingWaitsBehindThePointerAndNotForEver) {
  InputQueue queue;
  const Clock::time_point now = Clock::now();
  for (const WindowInput& input : std::vector<WindowInput>{pointer(1, 1), text('a'), pointer(2, 2)})
    queue.push(input, now);
  queue.hold_typing();
  // Gathering stops at the first input refused, so the second move stays behind the held character
  // although a move alone would pass.
  EXPECT_EQ(queue.take_frame(now).inputs, (std::vector<WindowInput>{pointer(1, 1)}));
  EXPECT_EQ(queue.take_frame(now).inputs, (std::vector<WindowInput>{text('a'), pointer(2, 2)}))
      << "a hold lasts one frame";

  // Keys wait with the characters: a field reads no shortcut in the frame it takes the focus.
  const Modifiers ctrl{.ctrl = true};
  // Ctrl and A type nothing here, yet both wait: a hold refuses any key that goes down.
  for (const WindowInput& input : std::vector<WindowInput>{pointer(3, 3), down(GLFW_KEY_LEFT_CONTROL),
                                                           down(GLFW_KEY_A, ctrl), up(GLFW_KEY_A, ctrl)})
    queue.push(input, now);
  queue.hold_typing();
  EXPECT_EQ(queue.take_frame(now).inputs, (std::vector<WindowInput>{pointer(3, 3)}));
  // The release of A stays in the queue, and the frame thrown away next removes it so that the
  // following step starts empty.
  EXPECT_EQ(queue.take_frame(now).inputs,
            (std::vector<WindowInput>{down(GLFW_KEY_LEFT_CONTROL), down(GLFW_KEY_A, ctrl)}));
  (void)queue.take_frame(now);

  // A key let go goes ahead of held typing: a Tab that moves the focus is not held down (and
  // repeated by the toolkit) while what is typed after it waits.
  for (const WindowInput& input :
       std::vector<WindowInput>{down(GLFW_KEY_TAB), up(GLFW_KEY_TAB), down(GLFW_KEY_P), text('p'), up(GLFW_KEY_P)})
    queue.push(input, now);
  // Tab's release cannot share the frame of its press, so it is still waiting when the hold
  // begins.
  EXPECT_EQ(queue.take_frame(now).inputs, (std::vector<WindowInput>{down(GLFW_KEY_TAB)}));
  queue.hold_typing();
  EXPECT_EQ(queue.take_frame(now).inputs, (std::vector<WindowInput>{up(GLFW_KEY_TAB)}));
  queue.hold_typing();
  // The press of P is now at the front and is refused, so nothing behind it can move either.
  EXPECT_TRUE(queue.take_frame(now).inputs.empty());
  // No hold was asked for this frame, which also sets the count of held frames back to 0 for the
  // last step.
  EXPECT_EQ(queue.take_frame(now).inputs, (std::vector<WindowInput>{down(GLFW_KEY_P), text('p'), up(GLFW_KEY_P)}));

  // A focus request that no widget takes holds typing a few frames only.
  queue.push(text('b'), now);
  // Each take_frame uses up the hold, so the loop asks again every time. Frames 1 to 4 come out
  // empty and raise held to 4; in the fifth the count of held frames is 5, above the limit, so 'b'
  // is let through and the loop ends with held at 4. The bound of 20 makes a hold without end fail
  // the check instead of hanging the test.
  int held = 0;
  for (; held < 20; ++held) {
    queue.hold_typing();
    if (!queue.take_frame(now).inputs.empty()) break;
  }
  EXPECT_EQ(held, InputQueue::kMostHeldFrames);
}

}  // namespace
}  // namespace planner::workspace

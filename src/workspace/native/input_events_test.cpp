/*
 * Checks the frame's event list on its own, with hand-built lists, and inside headless frames,
 * where consuming a key must also change what ImGui reports. The headless tests queue input first
 * and then look at it from the frame callback, while that frame's key state holds. The last two
 * tests cover the mapping of key codes and the repaint deadline that threads share.
 */
#include "workspace/native/input_events.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "workspace/native/glfw_keys.h"
#include "workspace/native/headless_frames.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {
namespace {

// With an index of -1, consume_key stops once it has marked the event, so a list built from these
// needs no ImGui context.
KeyEvent press(Key key, Modifiers modifiers = {}) {
  return KeyEvent{.key = key, .pressed = true, .repeat = false, .modifiers = modifiers, .toolkit_key = -1};
}

TEST(InputEvents, ReadingLeavesKeysAndConsumingTakesOneMatchOnly) {
  // Two equal presses show that consuming marks a place in the list, not the key: place 0 goes
  // first, the next search skips it and finds place 1, and a third finds nothing.
  InputEvents events({press(Key::N, Modifiers::command()), press(Key::N, Modifiers::command()),
                      KeyEvent{.key = Key::Z, .pressed = false, .modifiers = Modifiers::command()}});
  EXPECT_TRUE(events.key_pressed(Key::N, Modifiers::command()));
  EXPECT_FALSE(events.key_pressed(Key::N, Modifiers::none())) << "modifiers must match exactly";
  EXPECT_FALSE(events.key_pressed(Key::Z, Modifiers::command())) << "a release is no press";

  EXPECT_TRUE(events.consume_key(Key::N, Modifiers::command()));
  EXPECT_TRUE(events.key_pressed(Key::N, Modifiers::command())) << "the second press is still there";
  EXPECT_TRUE(events.consume_key(Key::N, Modifiers::command()));
  EXPECT_FALSE(events.key_pressed(Key::N, Modifiers::command()));
  EXPECT_FALSE(events.consume_key(Key::N, Modifiers::command()));
}

TEST(InputEvents, TheFirstScreenshotIsFoundAmongKeys) {
  auto first = std::make_shared<ColorImage>(ColorImage{1, 1, {1, 2, 3, 255}});
  auto second = std::make_shared<ColorImage>(ColorImage{2, 1, {}});
  InputEvents events({press(Key::A), ScreenshotEvent{first}, ScreenshotEvent{second}});
  // Compares pointers, not pixels: the call hands out the very image the event holds.
  EXPECT_EQ(events.screenshot(), first);
  EXPECT_EQ(events.screenshot(), first) << "reading does not consume";
  EXPECT_EQ(InputEvents({press(Key::A)}).screenshot(), nullptr);
}

TEST(InputEvents, AConsumedKeyNeverReachesTheToolkit) {
  HeadlessFrames frames;
  const int escape = glfw_key_of(Key::Escape);
  // Starts as true, so that the check after the frame also fails if the callback leaves early at
  // its ASSERT.
  bool toolkit_saw_escape = true;
  frames.queue_key(Key::Escape);
  frames.frame([&](GuiContext& context) {
    ASSERT_TRUE(ImGui::IsKeyPressed(escape)) << "the toolkit learns of the key as from the window";
    EXPECT_TRUE(context.input().consume_key(Key::Escape, Modifiers::none()));
    toolkit_saw_escape = ImGui::IsKeyPressed(escape) || ImGui::IsKeyDown(escape);
  });
  EXPECT_FALSE(toolkit_saw_escape);

  frames.queue_key(Key::Escape);
  frames.frame([&](GuiContext& context) {
    EXPECT_TRUE(context.input().key_pressed(Key::Escape, Modifiers::none()));
    EXPECT_TRUE(ImGui::IsKeyPressed(escape)) << "only consuming hides it";
  });
}

// The toolkit holds every character as one code point: an edit keeps those above U+FFFF
// as they were, with nothing replaced and nothing added.
TEST(InputEvents, CharactersAboveTheFirstPlaneSurviveAnEdit) {
  HeadlessFrames frames;
  std::string text = "Buy \U0001F389 cake for Anna";
  bool focus = true;
  const auto field = [&](GuiContext&) {
    if (std::exchange(focus, false)) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##text", &text);
  };
  frames.frames(2, field);
  ASSERT_NE(ImGui::GetActiveID(), 0u);
  // End drops any selection and puts the cursor last, so the typed text is appended and replaces
  // nothing.
  frames.queue_key(Key::End);
  frames.queue_text("! \U0001D538\u20BD");
  frames.frames_until_input_taken(field);
  frames.frame(field);
  EXPECT_EQ(text, "Buy \U0001F389 cake for Anna! \U0001D538\u20BD");
}

TEST(KeyCodes, EveryKeyMapsToACodeAndBack) {
  // Relies on Num0 being 0 and F12 the last enumerator: a key added after F12 would go untested.
  // Two keys sharing a code fail here too, since it maps back to one of them.
  for (int index = 0; index <= static_cast<int>(Key::F12); ++index) {
    const auto key = static_cast<Key>(index);
    const auto back = key_from_glfw(glfw_key_of(key));
    ASSERT_TRUE(back.has_value()) << index;
    EXPECT_EQ(*back, key) << index;
  }
}

TEST(Repaint, TheEarliestRequestWinsAndAnyThreadWakesTheLoop) {
  std::atomic<int> wakes{0};
  auto state = std::make_shared<RepaintState>([&] { wakes.fetch_add(1); });
  const RepaintHandle handle(state);
  const auto start = Clock::now();
  handle.request_repaint_after(std::chrono::seconds(10));
  handle.request_repaint_after(std::chrono::seconds(20));
  ASSERT_TRUE(state->next_due().has_value());
  // The extra second covers the time between reading start and making the request.
  EXPECT_LT(*state->next_due(), start + std::chrono::seconds(11));
  EXPECT_EQ(wakes.load(), 1) << "a later deadline changes nothing";

  // The join comes before the count is read. An immediate request is earlier than the 10 s one, so
  // it wakes the loop again.
  std::thread([handle] { handle.request_repaint(); }).join();
  EXPECT_EQ(wakes.load(), 2);
  EXPECT_TRUE(state->take_due(Clock::now()));
  EXPECT_FALSE(state->take_due(Clock::now())) << "taking clears it";
  EXPECT_FALSE(state->next_due().has_value());
}

}  // namespace
}  // namespace planner::workspace

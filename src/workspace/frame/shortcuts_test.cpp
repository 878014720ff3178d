/*
 * Checks the shortcut and zoom functions on hand-built event lists, with no window or frame.
 * Tables cover single presses and their modifiers, views and text focus; separate checks cover
 * several presses in one frame, where the two functions differ: a command goes to the earliest
 * press that names one, a zoom step to the highest-ranking rule. Consumption is checked in both
 * directions, as something shortcut_command respects and apply_zoom_shortcuts causes.
 */
#include "workspace/frame/shortcuts.h"

#include <gtest/gtest.h>

#include <vector>

namespace planner::workspace {
namespace {

constexpr Modifiers kNone{};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kAlt{.alt = true};
constexpr Modifiers kShift{.shift = true};

// The second field is the press flag; cases for a release build the KeyEvent themselves with false
// there.
KeyEvent press(Key key, Modifiers modifiers = kNone) { return KeyEvent{key, true, false, modifiers}; }

// Keeps the order of the list, on which the tests with several presses depend.
InputEvents events_of(std::vector<KeyEvent> keys) {
  InputEvents events;
  for (const KeyEvent& key : keys) events.push(key);
  return events;
}

TEST(Shortcuts, EachKeyNamesItsCommandInTheViewsWhereItCounts) {
  using C = ShortcutCommand;
  // One press, the view and focus it arrives in, and the command expected; nullopt stands for a
  // key that must do nothing.
  struct Case {
    KeyEvent key;
    ViewKind view;
    bool text_input;
    std::optional<C> command;
  };
  const Case cases[] = {
      {press(Key::F, kCtrl), ViewKind::Today, false, C::Search},
      {press(Key::N, kCtrl), ViewKind::Today, false, C::New},
      {press(Key::N, {.ctrl = true, .shift = true}), ViewKind::Today, false, C::New},
      {press(Key::Z, kCtrl), ViewKind::Settings, false, C::Undo},
      {press(Key::Num1, kAlt), ViewKind::Search, false, C::Inbox},
      {press(Key::Num1, {.ctrl = true, .alt = true}), ViewKind::Today, false, C::Inbox},
      {press(Key::Num2, kAlt), ViewKind::Today, false, C::Today},
      {press(Key::Num3, kAlt), ViewKind::Today, false, C::Upcoming},
      {press(Key::Num4, kAlt), ViewKind::Today, false, std::nullopt},
      {press(Key::Num5, kAlt), ViewKind::Today, false, C::Someday},
      {press(Key::Num6, kAlt), ViewKind::Today, false, C::Archive},
      {press(Key::Num7, kAlt), ViewKind::Today, false, C::Trash},
      {press(Key::Num8, kAlt), ViewKind::Today, false, C::Calendar},
      {press(Key::Num9, kAlt), ViewKind::Today, false, std::nullopt},
      {press(Key::Num0, kAlt), ViewKind::Today, false, std::nullopt},
      {press(Key::Num1), ViewKind::Today, false, std::nullopt},
      // Space: a bare press outside the views where it is typed or has no list.
      {press(Key::Space), ViewKind::Today, false, C::New},
      {press(Key::Space), ViewKind::Inbox, false, C::New},
      {press(Key::Space), ViewKind::Search, false, std::nullopt},
      {press(Key::Space), ViewKind::Habits, false, std::nullopt},
      {press(Key::Space), ViewKind::Timer, false, std::nullopt},
      {press(Key::Space), ViewKind::Archive, false, std::nullopt},
      {press(Key::Space), ViewKind::Trash, false, std::nullopt},
      {press(Key::Space), ViewKind::Settings, false, std::nullopt},
      {press(Key::Space, kShift), ViewKind::Today, false, std::nullopt},
      {press(Key::Space, kCtrl), ViewKind::Today, false, std::nullopt},
      {press(Key::Space, {.super = true}), ViewKind::Today, false, std::nullopt},
      // With a text field focused only Ctrl+F and Ctrl+N count.
      {press(Key::Num1, kAlt), ViewKind::Today, true, std::nullopt},
      {press(Key::Z, kCtrl), ViewKind::Today, true, std::nullopt},
      {press(Key::Space), ViewKind::Today, true, std::nullopt},
      {press(Key::N, kCtrl), ViewKind::Today, true, C::New},
      {press(Key::F, kCtrl), ViewKind::Today, true, C::Search},
      // Releases do not count.
      {KeyEvent{Key::N, false, false, kCtrl}, ViewKind::Today, false, std::nullopt},
  };
  // The Ctrl+F cases rely on a default plan having the search feature enabled.
  const Plan plan;
  for (const Case& c : cases) {
    // A new list for each case, so no press carries over to the next.
    const InputEvents events = events_of({c.key});
    EXPECT_EQ(shortcut_command(events, View(c.view), plan, c.text_input), c.command)
        << "key " << static_cast<int>(c.key.key) << " view " << static_cast<int>(c.view) << " text " << c.text_input;
  }
}

TEST(Shortcuts, TheFirstPressThatNamesACommandWins) {
  const Plan plan;
  // The plain A names nothing and is passed over, Alt+2 is the next press and gives Today, and the
  // Ctrl+N behind it is not reached.
  EXPECT_EQ(shortcut_command(events_of({press(Key::A), press(Key::Num2, kAlt), press(Key::N, kCtrl)}),
                             View(ViewKind::Inbox), plan, false),
            ShortcutCommand::Today);
  // A frame without events gives no command.
  EXPECT_EQ(shortcut_command(InputEvents(), View(ViewKind::Inbox), plan, false), std::nullopt);

  // Ctrl+F with the search hidden gives nothing, and the scan goes on.
  Plan hidden;
  hidden.set_feature_enabled(AppFeature::Search, false);
  EXPECT_EQ(shortcut_command(events_of({press(Key::F, kCtrl)}), View(ViewKind::Inbox), hidden, false), std::nullopt);
  // The same hidden search press, now followed by Ctrl+N: the refused press must not end the scan.
  EXPECT_EQ(
      shortcut_command(events_of({press(Key::F, kCtrl), press(Key::N, kCtrl)}), View(ViewKind::Inbox), hidden, false),
      ShortcutCommand::New);

  // A key a widget consumed (Space clicking the focused widget) names nothing.
  InputEvents taken = events_of({press(Key::Space)});
  // Consuming has to succeed first, or the check below would not be testing a consumed key.
  ASSERT_TRUE(taken.consume_key(Key::Space, kNone));
  EXPECT_EQ(shortcut_command(taken, View(ViewKind::Inbox), plan, false), std::nullopt);
}

TEST(ZoomKeys, TheFirstMatchingRuleDecidesAndOnlyItsPressesAreConsumed) {
  struct Case {
    std::vector<KeyEvent> keys;
    std::uint16_t scale;
    std::uint16_t zoomed;
  };
  // The rows with two presses show the ranking and the single step: equals then 0 at 120 gives
  // 100, because the reset rule is tried first, and equals twice at 100 gives 110. The rows at
  // 65530 and 5 reach the ends of the 16-bit range, where the result stops at 65535 and 0. The
  // last three lack Ctrl or are a release and leave the scale alone.
  const Case cases[] = {
      {{press(Key::Equals, kCtrl)}, 100, 110},
      {{press(Key::Plus, kCtrl)}, 120, 130},
      {{press(Key::Equals, {.ctrl = true, .shift = true})}, 100, 110},
      {{press(Key::Equals, kCtrl)}, 130, 140},  // the caller clamps it to 130
      {{press(Key::Minus, kCtrl)}, 80, 70},     // and this to 80
      {{press(Key::Minus, {.ctrl = true, .alt = true})}, 100, 90},
      {{press(Key::Num0, kCtrl)}, 130, 100},
      {{press(Key::Equals, kCtrl), press(Key::Num0, kCtrl)}, 120, 100},
      {{press(Key::Equals, kCtrl), press(Key::Equals, kCtrl)}, 100, 110},
      {{press(Key::Equals, kCtrl)}, 65530, 65535},
      {{press(Key::Minus, kCtrl)}, 5, 0},
      {{press(Key::Equals)}, 100, 100},
      {{press(Key::Num0, kAlt)}, 120, 120},
      {{KeyEvent{Key::Equals, false, false, kCtrl}}, 100, 100},
  };
  for (const Case& c : cases) {
    // Not const here, unlike in the command test, because the zoom function consumes the presses
    // it uses.
    InputEvents events = events_of(c.keys);
    EXPECT_EQ(apply_zoom_shortcuts(events, c.scale), c.zoomed)
        << c.scale << " first key " << static_cast<int>(c.keys.front().key);
  }

  // The zoom-in press comes first, yet the reset rule decides and 110 becomes 100. The reset key
  // is pressed twice to show that both presses are consumed: with one left over, key_pressed would
  // still find it.
  InputEvents both = events_of({press(Key::Equals, kCtrl), press(Key::Num0, kCtrl), press(Key::Num0, kCtrl)});
  EXPECT_EQ(apply_zoom_shortcuts(both, 110), 100);
  EXPECT_FALSE(both.key_pressed(Key::Num0, kCtrl));
  EXPECT_TRUE(both.key_pressed(Key::Equals, kCtrl));  // a later rule's press stays, unused
}

}  // namespace
}  // namespace planner::workspace

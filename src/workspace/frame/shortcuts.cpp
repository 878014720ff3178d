/*
 * Turns the frame's key events into at most one command and a new zoom scale. shortcut_command
 * scans the events in order and asks event_command about each unconsumed press until one names a
 * command. apply_zoom_shortcuts instead goes through its rules in order, so there the rule's rank
 * decides and not which key came first.
 */
#include "workspace/frame/shortcuts.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/navigation/features.h"
#include "workspace/planning/view_descriptors.h"

namespace planner::workspace {

namespace {

constexpr std::uint16_t kZoomStep = 10;
constexpr std::uint16_t kDefaultScale = 100;

bool command(const Modifiers& m) { return m.ctrl; }
bool any_modifier(const Modifiers& m) { return m.ctrl || m.shift || m.alt || m.super; }

std::optional<ShortcutCommand> alt_digit(Key key) {
  switch (key) {
    case Key::Num1:
      return ShortcutCommand::Inbox;
    case Key::Num2:
      return ShortcutCommand::Today;
    case Key::Num3:
      return ShortcutCommand::Upcoming;
    case Key::Num5:
      return ShortcutCommand::Someday;
    case Key::Num6:
      return ShortcutCommand::Archive;
    case Key::Num7:
      return ShortcutCommand::Trash;
    case Key::Num8:
      return ShortcutCommand::Calendar;
    default:
      return std::nullopt;
  }
}

std::optional<ShortcutCommand> event_command(const KeyEvent& event, const View& view, const Plan& plan,
                                             bool text_input) {
  const Modifiers& m = event.modifiers;
  // With search hidden the press ends here with no command; shortcut_command then goes on to the
  // next event.
  if (command(m) && event.key == Key::F)
    return feature_enabled(plan, AppFeature::Search) ? std::optional(ShortcutCommand::Search) : std::nullopt;
  if (command(m) && event.key == Key::N) return ShortcutCommand::New;
  // The order matters: the two commands above work while typing, those below do not.
  if (text_input) return std::nullopt;
  if (command(m) && event.key == Key::Z) return ShortcutCommand::Undo;
  // With Alt held the digit table has the last word, so Alt+Space never reaches the Space rule.
  // Ctrl may be held too: Ctrl+Alt+1 gives Inbox.
  if (m.alt) return alt_digit(event.key);
  if (event.key == Key::Space && !any_modifier(m) && view_descriptor(view.kind()).adds_tasks)
    return ShortcutCommand::New;
  return std::nullopt;
}

bool zoom_key(const KeyEvent& event, std::initializer_list<Key> keys) {
  return event.pressed && command(event.modifiers) && !event.modifiers.super &&
         std::find(keys.begin(), keys.end(), event.key) != keys.end();
}

}  // namespace

std::optional<ShortcutCommand> shortcut_command(const InputEvents& events, const View& view, const Plan& plan,
                                                bool text_input) {
  // A key a widget took (Space clicking the focused widget) gives no command.
  for (std::size_t at = 0; at < events.all().size(); ++at) {
    const auto* key = std::get_if<KeyEvent>(&events.all()[at]);
    // Consumption is looked up by the event's position, which is why the loop counts instead of
    // iterating over the events.
    if (key == nullptr || !key->pressed || events.consumed(at)) continue;
    if (const auto found = event_command(*key, view, plan, text_input)) return found;
  }
  return std::nullopt;
}

std::uint16_t apply_zoom_shortcuts(InputEvents& events, std::uint16_t scale) {
  struct Rule {
    std::initializer_list<Key> keys;
    std::uint16_t (*result)(std::uint16_t);
  };
  static const Rule kRules[] = {
      {{Key::Num0}, [](std::uint16_t) { return kDefaultScale; }},
      {{Key::Plus, Key::Equals},
       [](std::uint16_t s) {
         // The sum is made in int, so 65530 + 10 is 65540 and is capped at 65535 instead of
         // wrapping round to 4.
         return static_cast<std::uint16_t>(std::min<int>(s + kZoomStep, std::numeric_limits<std::uint16_t>::max()));
       }},
      {{Key::Minus}, [](std::uint16_t s) { return static_cast<std::uint16_t>(std::max<int>(s - kZoomStep, 0)); }},
  };
  for (const Rule& rule : kRules) {
    // The presses are copied first, so that nothing is consumed while the event list is being
    // walked.
    std::vector<KeyEvent> matching;
    for (const InputEvent& input : events.all()) {
      const auto* key = std::get_if<KeyEvent>(&input);
      if (key != nullptr && zoom_key(*key, rule.keys)) matching.push_back(*key);
    }
    if (matching.empty()) continue;
    for (const KeyEvent& key : matching) (void)events.consume_key(key.key, key.modifiers);
    // The step is applied once however many presses matched: two presses of Ctrl and equals in one
    // frame turn 100 into 110, not 120. Rules further down are not tried, and their presses stay
    // unconsumed.
    return rule.result(scale);
  }
  return scale;
}

}  // namespace planner::workspace

/*
 * Compiles a script's text into the list of per-frame inputs that is later replayed. The parser
 * cuts the text into lines, splits each into words, checks the arguments and calls the matching
 * Player method, which appends one or more frames. Pointer and button state carries over from step
 * to step inside Player, while keys and typed text go into a single frame. The first bad line ends
 * parsing with its number, and no frames are returned.
 */
#include "tests/probe/probe_script.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <utility>

namespace planner::workspace::probe {

namespace {

// Movement frames of one drag, not counting the press before them or the release after.
constexpr int kDragFrames = 8;

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Escape", Key::Escape},    {"Enter", Key::Enter},   {"Tab", Key::Tab},           {"Backspace", Key::Backspace},
    {"Delete", Key::Delete},    {"Insert", Key::Insert}, {"Space", Key::Space},       {"Left", Key::ArrowLeft},
    {"Right", Key::ArrowRight}, {"Up", Key::ArrowUp},    {"Down", Key::ArrowDown},    {"Home", Key::Home},
    {"End", Key::End},          {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"Minus", Key::Minus},
    {"Plus", Key::Plus},        {"Equals", Key::Equals}, {"Comma", Key::Comma},       {"Period", Key::Period},
    {"Slash", Key::Slash},
};

// The words are views into `line`, so they are valid only as long as the script's text is. Runs of
// spaces and tabs count as one gap, and a blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) out.push_back(line.substr(start, at - start));
  }
  return out;
}

std::optional<float> number(std::string_view word) {
  float value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow. For "К" (D0 9A) that is one: D0 & 1F
    // gives 10 hex, and shifting it by six and adding 1A gives 41A hex, which is U+041A.
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Records frames by copying `current_`, the input state that lasts between steps. Methods change
// that state and then call frame(); key() and type() instead change a copy, so their event does
// not repeat in later frames.
class Player {
 public:
  std::vector<FrameInput> frames;

  void frame() { frames.push_back(current_); }
  void move(Vec2 to) { current_.pointer = to; }
  // The press and the release need a frame each, since a button that goes down and up within one
  // frame would leave no change to see.
  void press(bool secondary) {
    (secondary ? current_.secondary_down : current_.primary_down) = true;
    frame();
    (secondary ? current_.secondary_down : current_.primary_down) = false;
    frame();
  }
  void drag(Vec2 from, Vec2 to, bool release) {
    move(from);
    current_.primary_down = true;
    // The press is recorded at the starting point before any movement, so the drag begins where
    // the script says.
    frame();
    for (int i = 1; i <= kDragFrames; ++i) {
      // Each position is computed from the two ends rather than from the last one, so rounding
      // does not add up and the eighth step uses a factor of exactly 1. From 0 to 80, step 4 gives
      // 40.
      move(from + (to - from) * (static_cast<float>(i) / kDragFrames));
      frame();
    }
    // `primary_down` stays set in `current_` here, so the frames of later steps also hold the
    // button until a step releases it.
    if (!release) return;
    current_.primary_down = false;
    frame();
  }
  void key(const KeyEvent& event) {
    FrameInput f = current_;
    f.keys.push_back(event);
    frames.push_back(f);
    // The extra frame carries no key, which separates this press from the next step, even when
    // that step presses the same key.
    frame();
  }
  void type(std::u32string text) {
    FrameInput f = current_;
    f.text = std::move(text);
    frames.push_back(f);
    frame();
  }

 private:
  FrameInput current_;
};

}  // namespace

std::string ScriptError::display() const {
  std::ostringstream out;
  out << "line " << line << ": " << message;
  return out.str();
}

Result<KeyEvent, std::string> parse_key_chord(std::string_view chord) {
  KeyEvent event;
  while (true) {
    const std::size_t plus = chord.find('+');
    // A plus at the very end is left in the key's name, so "Ctrl+" is reported as an unknown key
    // instead of being read as a modifier with nothing after it.
    if (plus == std::string_view::npos || plus + 1 == chord.size()) break;
    const std::string_view modifier = chord.substr(0, plus);
    if (modifier == "Ctrl")
      event.modifiers.ctrl = true;
    else if (modifier == "Shift")
      event.modifiers.shift = true;
    else if (modifier == "Alt")
      event.modifiers.alt = true;
    else if (modifier == "Super")
      event.modifiers.super = true;
    else
      return err("unknown modifier `" + std::string(modifier) + "`");
    chord.remove_prefix(plus + 1);
  }
  if (chord.size() == 1 && chord[0] >= 'A' && chord[0] <= 'Z') {
    // Relies on the letters being consecutive in Key, as the digits and F1 to F12 must be below.
    event.key = static_cast<Key>(static_cast<int>(Key::A) + (chord[0] - 'A'));
    return event;
  }
  if (chord.size() == 1 && chord[0] >= '0' && chord[0] <= '9') {
    event.key = static_cast<Key>(static_cast<int>(Key::Num0) + (chord[0] - '0'));
    return event;
  }
  // A lone "F" was already taken as a letter above. "F5" becomes F1 + 5 - 1, while "F13" falls
  // through to the names and ends as an unknown key.
  if (chord.size() >= 2 && chord[0] == 'F') {
    if (const auto n = number(chord.substr(1));
        n && *n >= 1 && *n <= 12 && *n == static_cast<float>(static_cast<int>(*n))) {
      event.key = static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(*n) - 1);
      return event;
    }
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == chord) {
      event.key = named.key;
      return event;
    }
  }
  return err("unknown key `" + std::string(chord) + "`");
}

Result<std::vector<FrameInput>, ScriptError> parse_probe_script(std::string_view script) {
  Player player;
  std::size_t line_number = 0;
  while (!script.empty()) {
    // Counted before blank lines and comments are skipped, so an error gives the line as an editor
    // shows it.
    ++line_number;
    const std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0].starts_with('#')) continue;
    const auto fail = [line_number](std::string message) { return err(ScriptError{line_number, std::move(message)}); };
    std::vector<float> n;
    for (std::size_t i = 1; i < w.size(); ++i)
      if (const auto v = number(w[i])) n.push_back(*v);
    const std::string_view step = w[0];
    // Words that are not numbers were left out of `n`, so the sizes agree only if each word after
    // the step was a number. "click 1 x" has three words but one number, and fails.
    const bool all_numbers = n.size() + 1 == w.size();
    if (step == "move") {
      if (!all_numbers || n.size() != 2) return fail("move needs X Y");
      player.move({n[0], n[1]});
      player.frame();
    } else if (step == "click" || step == "double-click" || step == "right-click") {
      if (!all_numbers || (n.size() != 0 && n.size() != 2)) return fail(std::string(step) + " takes X Y or nothing");
      // Without a point the click lands where an earlier step left the pointer.
      if (n.size() == 2) player.move({n[0], n[1]});
      player.press(step == "right-click");
      if (step == "double-click") player.press(false);
    } else if (step == "drag" || step == "hold") {
      if (!all_numbers || n.size() != 4) return fail(std::string(step) + " needs X1 Y1 X2 Y2");
      player.drag({n[0], n[1]}, {n[2], n[3]}, step == "drag");
    } else if (step == "key") {
      if (w.size() != 2) return fail("key needs one chord");
      auto chord = parse_key_chord(w[1]);
      if (!chord.ok()) return fail(std::move(chord).error());
      player.key(*chord);
    } else if (step == "type") {
      // Taken from the raw line, because splitting into words would lose the spacing. Only the one
      // separator after "type" is dropped; further spaces are typed.
      const std::size_t at = line.find("type") + 4;
      const std::string_view text = at < line.size() ? line.substr(at + 1) : std::string_view{};
      player.type(decode_utf8(text));
    } else if (step == "wait") {
      if (!all_numbers || n.size() != 1 || n[0] < 0 || n[0] != static_cast<float>(static_cast<int>(n[0])))
        return fail("wait needs a whole number of frames");
      for (int i = 0; i < static_cast<int>(n[0]); ++i) player.frame();
    } else {
      return fail("unknown step `" + std::string(step) + "`");
    }
  }
  // A member of a local object is not moved implicitly on return, so std::move avoids copying the
  // frames.
  return std::move(player.frames);
}

}  // namespace planner::workspace::probe

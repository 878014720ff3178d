/*
 * Translates between GLFW key codes and Key values in both directions, and gives the toolkit the
 * GLFW codes for the keys it handles itself. Digits, letters and function keys are converted by
 * their offset within a run; the others are looked up in one table that serves both directions.
 * Two codes may share a Key, so going from code to Key and back can end at a different code.
 * Modifier keys have no Key here and are handled as bare codes.
 */
#include "workspace/native/glfw_keys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>

namespace planner::workspace {

namespace {

struct KeyCode {
  int glfw;
  Key key;
};

// Keys that are not in a run of letters, digits or function keys. The first code of a key
// is the one glfw_key_of gives.
constexpr KeyCode kOtherKeys[] = {
    {GLFW_KEY_ESCAPE, Key::Escape},       {GLFW_KEY_ENTER, Key::Enter},
    {GLFW_KEY_KP_ENTER, Key::Enter},      {GLFW_KEY_TAB, Key::Tab},
    {GLFW_KEY_BACKSPACE, Key::Backspace}, {GLFW_KEY_DELETE, Key::Delete},
    {GLFW_KEY_INSERT, Key::Insert},       {GLFW_KEY_SPACE, Key::Space},
    {GLFW_KEY_LEFT, Key::ArrowLeft},      {GLFW_KEY_RIGHT, Key::ArrowRight},
    {GLFW_KEY_UP, Key::ArrowUp},          {GLFW_KEY_DOWN, Key::ArrowDown},
    {GLFW_KEY_HOME, Key::Home},           {GLFW_KEY_END, Key::End},
    {GLFW_KEY_PAGE_UP, Key::PageUp},      {GLFW_KEY_PAGE_DOWN, Key::PageDown},
    {GLFW_KEY_MINUS, Key::Minus},         {GLFW_KEY_KP_SUBTRACT, Key::Minus},
    {GLFW_KEY_KP_ADD, Key::Plus},         {GLFW_KEY_EQUAL, Key::Equals},
    {GLFW_KEY_COMMA, Key::Comma},         {GLFW_KEY_PERIOD, Key::Period},
    {GLFW_KEY_SLASH, Key::Slash},
};

}  // namespace

// The offsets hold only while Key lists its digits, letters and F1 to F12 in unbroken runs in
// GLFW's order: GLFW_KEY_C is two past GLFW_KEY_A, so it becomes the value two past Key::A. Codes
// in neither a run nor the table, such as modifiers and keypad digits, give nullopt.
std::optional<Key> key_from_glfw(int key) {
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return static_cast<Key>(static_cast<int>(Key::Num0) + key - GLFW_KEY_0);
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<Key>(static_cast<int>(Key::A) + key - GLFW_KEY_A);
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return static_cast<Key>(static_cast<int>(Key::F1) + key - GLFW_KEY_F1);
  for (const KeyCode& code : kOtherKeys) {
    if (code.glfw == key) return code.key;
  }
  return std::nullopt;
}

int glfw_key_of(Key key) {
  const int index = static_cast<int>(key);
  if (key >= Key::Num0 && key <= Key::Num9) return GLFW_KEY_0 + index - static_cast<int>(Key::Num0);
  if (key >= Key::A && key <= Key::Z) return GLFW_KEY_A + index - static_cast<int>(Key::A);
  if (key >= Key::F1 && key <= Key::F12) return GLFW_KEY_F1 + index - static_cast<int>(Key::F1);
  // The first match wins, so the order of the table matters: Key::Enter gives the main Enter key
  // and Key::Minus the main minus key, not their keypad twins.
  for (const KeyCode& code : kOtherKeys) {
    if (code.key == key) return code.glfw;
  }
  // This is -1, so a caller must check the result before using it as an index into a key table.
  return GLFW_KEY_UNKNOWN;
}

// Writes to the current toolkit context, so one must have been created first. From then on the
// toolkit looks up these keys in KeysDown by GLFW code.
void set_toolkit_key_map() {
  ImGuiIO& io = ImGui::GetIO();
  io.KeyMap[ImGuiKey_Tab] = GLFW_KEY_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = GLFW_KEY_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = GLFW_KEY_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = GLFW_KEY_UP;
  io.KeyMap[ImGuiKey_DownArrow] = GLFW_KEY_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = GLFW_KEY_PAGE_UP;
  io.KeyMap[ImGuiKey_PageDown] = GLFW_KEY_PAGE_DOWN;
  io.KeyMap[ImGuiKey_Home] = GLFW_KEY_HOME;
  io.KeyMap[ImGuiKey_End] = GLFW_KEY_END;
  io.KeyMap[ImGuiKey_Insert] = GLFW_KEY_INSERT;
  io.KeyMap[ImGuiKey_Delete] = GLFW_KEY_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = GLFW_KEY_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = GLFW_KEY_SPACE;
  io.KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
  io.KeyMap[ImGuiKey_Escape] = GLFW_KEY_ESCAPE;
  // The toolkit tells the keypad's Enter from the main one, whereas key_from_glfw turns both into
  // Key::Enter.
  io.KeyMap[ImGuiKey_KeyPadEnter] = GLFW_KEY_KP_ENTER;
  // The letters the toolkit's text fields use for select all, copy, paste, cut, redo and undo.
  io.KeyMap[ImGuiKey_A] = GLFW_KEY_A;
  io.KeyMap[ImGuiKey_C] = GLFW_KEY_C;
  io.KeyMap[ImGuiKey_V] = GLFW_KEY_V;
  io.KeyMap[ImGuiKey_X] = GLFW_KEY_X;
  io.KeyMap[ImGuiKey_Y] = GLFW_KEY_Y;
  io.KeyMap[ImGuiKey_Z] = GLFW_KEY_Z;
}

// GLFW numbers the eight modifier keys in a row, the four left ones from Shift to Super and then
// the right ones, so a range test takes in both sides.
bool is_modifier_key(int code) { return code >= GLFW_KEY_LEFT_SHIFT && code <= GLFW_KEY_RIGHT_SUPER; }

bool is_shift_key(int code) { return code == GLFW_KEY_LEFT_SHIFT || code == GLFW_KEY_RIGHT_SHIFT; }

std::vector<int> modifier_key_codes(Modifiers modifiers) {
  std::vector<int> codes;
  if (modifiers.ctrl) codes.push_back(GLFW_KEY_LEFT_CONTROL);
  if (modifiers.shift) codes.push_back(GLFW_KEY_LEFT_SHIFT);
  if (modifiers.alt) codes.push_back(GLFW_KEY_LEFT_ALT);
  if (modifiers.super) codes.push_back(GLFW_KEY_LEFT_SUPER);
  return codes;
}

// The table is indexed by GLFW code and must reach at least GLFW_KEY_RIGHT_SUPER. Either side's
// key counts as held.
Modifiers modifiers_held(const bool* keys_down) {
  const auto either = [keys_down](int left, int right) { return keys_down[left] || keys_down[right]; };
  return Modifiers{.ctrl = either(GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL),
                   .shift = either(GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT),
                   .alt = either(GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT),
                   .super = either(GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER)};
}

}  // namespace planner::workspace

#pragma once
// Keyboard focus: which widget has it, a request that a widget take it when it is next
// drawn, moving it with Tab and Shift+Tab, clicking the focused widget with Space and Enter,
// and releasing it.

#include "workspace/widgets/response.h"

namespace planner::workspace {

class GuiContext;
class InputEvents;
class UiState;

// Whether some widget has keyboard focus: a text field being edited, or a widget of the
// layer that holds the keyboard reached with the keyboard and shown focused.
bool widget_has_keyboard_focus(const UiState& state);

// The text field being edited (0 when none is).
WidgetId focused_text_field();

// Whether the widget has keyboard focus shown to the user (reached with the keyboard, not
// by the pointer) and lies in the layer that holds the keyboard.
bool shows_keyboard_focus(const UiState& state, WidgetId id);

// Asks the widget `id` to take keyboard focus the next time it is drawn (replacing an
// earlier request that no widget has taken yet).
void request_keyboard_focus(UiState& state, WidgetId id);

// At a frame's start, before any widget is laid out: Tab and Shift+Tab (consumed) move the
// focus to the next or previous widget of the frame before's order (focus_order.h); Space
// or Enter without modifiers (consumed) click the widget shown focused, once a press; a
// pointer press hides the focus shown; a widget that the frame before did not lay out loses
// the focus.
void take_focus_keys(UiState& state, InputEvents& input);

// At a frame's end: while a widget is asked to take the keyboard focus, what is typed waits
// in the window's queue until it can reach that widget.
void hold_typing_for_focus_request(const UiState& state, GuiContext& context);

// No widget has keyboard focus afterwards; an open text field keeps its text.
void release_keyboard_focus();

}  // namespace planner::workspace

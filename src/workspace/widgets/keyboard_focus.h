#pragma once
// Keyboard focus: which widget has it, a request that a widget take it when it is next
// drawn, and releasing it.

#include "workspace/widgets/response.h"

namespace planner::workspace {

class GuiContext;
class UiState;

// Whether some widget has keyboard focus: a text field being edited, or a widget reached
// with the keyboard and shown focused.
bool widget_has_keyboard_focus();

// The text field being edited (0 when none is).
WidgetId focused_text_field();

// Asks the widget `id` to take keyboard focus the next time it is drawn (replacing an
// earlier request that no widget has taken yet).
void request_keyboard_focus(UiState& state, WidgetId id);

// At a frame's end: while a widget is asked to take the keyboard focus, what is typed waits
// in the window's queue until it can reach that widget.
void hold_typing_for_focus_request(const UiState& state, GuiContext& context);

// No widget has keyboard focus afterwards; an open text field keeps its text.
void release_keyboard_focus();

}  // namespace planner::workspace

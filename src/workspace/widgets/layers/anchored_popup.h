#pragma once
// Small menus that a button opens beside itself, in the window's one open-popup slot.

#include <functional>
#include <string_view>

#include "workspace/native/painter.h"
#include "workspace/theme/palette.h"
#include "workspace/theme/style.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;
class UiState;

using PopupBody = std::function<void(Ui&)>;

// Every anchored popup's body asks for at least this inner width.
inline constexpr float kPopupMinWidth = 220;

// The room between a popup's edge and its body: the menu margin and the frame's stroke.
float popup_margin(const Style& style);
// A popup's frame over `rect`: its shadow, the surface fill and the window stroke, rounded
// by the menu radius.
void paint_popup_frame(Painter& painter, const Rect& rect, const Style& style, const Palette& palette);

// The identifier of the popup of a button: the button's own combined with "popup".
WidgetId popup_id(WidgetId button);

// The identifier of a widget's context menu: the widget's own combined with "context".
WidgetId context_menu_id(WidgetId widget);
// Whether the window's open popup is the anchored popup or the context menu of the widget
// (whose hover text then stays hidden, so that it never covers the popup).
bool popup_open_from(const UiState& state, WidgetId widget);

// The popup's inner width: the button's width less the frame's margins and strokes, never
// below 0.
float popup_inner_width(float button_width, const Style& style);

// Runs the popup of a button drawn just before: the attention dot when asked; a click on the
// button opens or closes the popup in this frame; while open, the popup, at least
// kPopupMinWidth wide inside its frame whatever its body asks for, shows below the
// button (its top-left on the button's bottom-left) or above it (its bottom-left on the
// button's top-left), or wherever place_popup moves it to stay inside the window, and runs
// the body; Escape or a click outside both button and popup closes it (a press and a release
// there, not a drag that starts or ends outside).
void anchored_popup(Ui& ui, const Response& button, bool dot, bool above, const PopupBody& body);

// A 30-point icon button with the tooltip, not selected, no label, and its anchored popup.
Response icon_menu_button(Ui& ui, Icon icon, std::string_view tooltip, bool dot, bool above, const PopupBody& body);

// The context menu of a widget drawn just before: a secondary click on the widget opens it
// at the pointer (or beside it, inside the window), in the same one-popup slot (its
// identifier: context_menu_id); Escape or a click outside it closes it. The body gets no minimum width.
void context_menu(Ui& ui, const Response& widget, const PopupBody& body);
// Empties the window's open-popup slot, so the popup (or list) that offered an action closes.
void close_menu_and_popup(Ui& ui);

// The small warning dot at a button's top-right.
void paint_attention_dot(Ui& ui, const Rect& button);

}  // namespace planner::workspace

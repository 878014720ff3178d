#pragma once
// One row of the navigation list in edit mode: a switch or an icon button that shows or
// hides the entry, and a way to drag the entry into another place (a handle beside the
// control, or the control itself).

#include <string>
#include <string_view>

#include "model/navigation/navigation_types.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/toggle_switch.h"

namespace planner::workspace {

class Ui;

inline constexpr Vec2 kNavHandleSize{18, 38};
// The row beside the handle, one item spacing after it.
inline constexpr float kNavHandleRowHeight = 34;

// The handle in front of a row laid out at `row`, `item_spacing` before it and centred on it.
Rect nav_handle_before(const Rect& row, float item_spacing);

// The icon button's tooltip: "Hide {}" / "Скрыть {}" while shown, "Show {}" / "Показать {}"
// while hidden.
std::string nav_visibility_tooltip(std::string_view label, bool shown);

// Makes the response a drag source of the entry (the drag starts when the pointer moves
// with the button held; a click without movement stays a click).
void reorder_drag_source(Ui& ui, Response& response, NavigationEntry entry);

// The show/hide control: with `as_switch` a labelled switch over the available width, else a
// 30-point icon button drawn selected while shown. A click flips `shown`. The switch's row is
// `switch_height` high.
Response nav_visibility_control(Ui& ui, bool as_switch, std::string_view label, bool& shown, Icon icon,
                                float switch_height = kToggleRowHeight);

// The handle (18 × 38, the drag source, six dots) and beside it the control.
Response reorder_handle_row(Ui& ui, NavigationEntry entry, bool as_switch, std::string_view label, bool& shown,
                            Icon icon);

// The row: with a handle, reorder_handle_row; without, the control made the drag source itself.
Response nav_reorder_row(Ui& ui, bool with_handle, bool as_switch, std::string_view label, bool& shown, Icon icon,
                         NavigationEntry entry);

}  // namespace planner::workspace

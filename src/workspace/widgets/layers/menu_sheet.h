#pragma once
// The narrow layout's menu sheet: a modal that covers the whole window, with its header row,
// and the body the caller gives it.

#include <cstdint>
#include <functional>

#include "workspace/widgets/layers/modal_layer.h"

namespace planner::workspace {

class GuiContext;
class Ui;
class UiState;

// What the sheet shows: the list of views, the bottom bar's shortcut editor, or nothing.
enum class MenuSheet : std::uint8_t { Sections, QuickAccessBar, Closed };

inline constexpr float kMenuSheetMargin = 14;
inline constexpr std::uint8_t kMenuSheetBackdropAlpha = 100;

// The content's size on a screen of this size: 28 less in each direction, at least 1.
Vec2 menu_sheet_content_size(Vec2 screen);

// The sheet's modal for the screen: a fixed identifier, the screen's rectangle, content of
// menu_sheet_content_size, fill `background`, margin 14, no stroke, no shadow, square corners,
// over black at alpha 100. The frame covers the screen exactly.
ModalSettings menu_sheet_modal(const Rect& screen);

// The header: "Sections" / "Разделы" or "Quick access bar" / "Панель быстрого доступа" at 19
// points, strong, and at the right the 44-point close button (icon `Close`, tooltip "Close" /
// "Закрыть"), which sets the state to Closed.
void menu_sheet_header(Ui& ui, MenuSheet& state);

// One frame of the open sheet: header, a 1-point line in `border`, then `body`. Closes it
// (state Closed) when the modal's rule says so, and whenever it ends closed (from inside too)
// ends the navigation edit mode. Does nothing while Closed.
void show_menu_sheet(GuiContext& context, UiState& ui_state, MenuSheet& state, bool& menu_editing,
                     const std::function<void(Ui&, MenuSheet&)>& body);

}  // namespace planner::workspace

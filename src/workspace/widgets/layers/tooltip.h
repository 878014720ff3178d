#pragma once
// Hover tooltips, placed beside the widget rather than at the pointer.

#include <cstddef>
#include <string_view>

#include "workspace/native/geometry.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

inline constexpr float kTooltipGap = 4;
// The widest a tooltip's text runs before it wraps.
inline constexpr float kTooltipMaxWidth = 320;
// The most of a text a tooltip shows, then "…": a dozen rows at most.
inline constexpr std::size_t kTooltipCodePoints = 500;
inline constexpr std::size_t kTooltipLines = 12;

// Where a tooltip of the size goes, gap 4: below the widget (left-aligned) if it fits above
// the screen's bottom; else above it if it fits below the top; else right of it (top-aligned)
// if it fits; else left of it; else the screen's top-left corner.
Vec2 tooltip_position(const Rect& widget, Vec2 size, const Rect& screen);

// Sets the response's hover text and shows it while the pointer rests on the widget and
// the widget is enabled, unless the widget's own popup or context menu is open.
void hover_text_tooltip(Ui& ui, Response& response, std::string_view text);
// The same, shown only while the widget is disabled.
void disabled_hover_text_tooltip(Ui& ui, Response& response, std::string_view text);

// Shows a text tooltip for the widget in this frame.
void show_tooltip(Ui& ui, const Response& widget, std::string_view text);

}  // namespace planner::workspace

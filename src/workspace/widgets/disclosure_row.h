#pragma once
// The full-width header row of a section: chevron, title, count, and an add offer.

#include <cstdint>
#include <optional>
#include <string_view>

#include "workspace/native/color.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

enum class Disclosure : std::uint8_t { Collapsed, Expanded, None };

// The available width by 34 points. Clickable (and reported as a button titled so) when it
// shows a chevron or offers to add; then hovering fills it in `fill_subtle`. The title at
// 15 points starts 6 points in, 24 behind a chevron; the count at 13 in `text_faint` is
// right-aligned 8 points from the right edge, or 30 while the add icon shows (hovered with
// the offer). The caller decides what a click does.
Response section_disclosure_row(Ui& ui, std::string_view title, std::optional<std::uint64_t> count,
                                Disclosure disclosure, Color title_color, bool offer_add);

}  // namespace planner::workspace

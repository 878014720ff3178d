#pragma once
// Small labels of task rows and cards: the tinted badge (event chips, counts) and the meta
// item (an icon and a text in one colour).

#include <optional>
#include <string_view>

#include "workspace/native/color.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// The badge's fill for a colour: the palette's background moved toward the colour by 0.20
// on dark palettes and 0.13 on light ones, opaque.
Color badge_tint(Color color, const Palette& palette);

// The text at 12 points on one row in the colour, in a (text width + 12) × 20 box of radius 4,
// filled with badge_tint when tinted and left unfilled otherwise; senses hover only.
Response tinted_badge(Ui& ui, std::string_view text, Color color, bool tinted);

// An icon at 12 points in a 12 × 12 cell (no cell without an icon), 3 points, then the text at
// 12 points on one row, cut with "…" to the room left; both in the colour.
Response meta_item(Ui& ui, std::optional<Icon> icon, Color color, std::string_view text);

}  // namespace planner::workspace

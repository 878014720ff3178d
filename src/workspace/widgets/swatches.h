#pragma once
// The swatches of the appearance settings: one miniature tile per colour theme, one
// coloured square per accent.

#include <array>
#include <optional>
#include <string_view>

#include "model/interface_settings.h"
#include "workspace/native/geometry.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;
class Painter;

inline constexpr Vec2 kThemeSwatchSize{128, 80};
inline constexpr float kAccentSwatchSize = 34;

// The themes in picker order with their captions (the same in both languages).
struct ThemeChoice {
  Appearance appearance;
  std::string_view caption;
};
const std::array<ThemeChoice, kAppearanceCount>& theme_choices();

// The accents in picker order after the theme's own (cyan, blue, purple, pink, red,
// orange, yellow, green, gray).
const std::array<Accent, kAccentCount - 1>& accent_choices();

// Paints the miniature of a theme's palette in a tile whose top-left is the point.
void paint_theme_miniature(Painter& painter, Vec2 top_left, float width, const Palette& theme);

// The seven theme tiles in a wrapping row, each previewing its theme with the current
// accent. Returns the theme of a tile clicked this frame unless it is the current one.
std::optional<Appearance> theme_swatches(Ui& ui, Appearance current, Accent accent);

// "Theme color", then one swatch per accent in the theme's readable accent colour, the
// chosen one checked. Returns an accent clicked this frame unless it is the current one.
std::optional<Accent> accent_swatches(Ui& ui, Appearance appearance, Accent current);

}  // namespace planner::workspace

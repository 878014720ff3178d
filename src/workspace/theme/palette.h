#pragma once
// The resolved colours of one theme and accent. Text and accent colours are raised to fixed
// contrast ratios against the theme's own surfaces, so every theme/accent pair stays readable.

#include <array>

#include "model/interface_settings.h"
#include "workspace/native/color.h"

namespace planner::workspace {

inline constexpr int kAppearanceCount = 7;
inline constexpr int kAccentCount = 10;
inline constexpr int kSwatchCount = 7;

struct Palette {
  bool dark = false;
  Color background;
  Color background_alt;
  Color input_background;
  Color surface;
  Color fill_subtle;
  Color fill_hover;
  Color border;
  Color text;
  Color text_secondary;
  Color text_faint;
  Color accent;
  Color accent_soft;
  Color on_accent;
  Color selection;
  Color danger;
  Color warning;
  Color success;
  Color info;
  // Blue, green, orange, purple, cyan, yellow, red: the strong colours of projects and charts.
  std::array<Color, kSwatchCount> swatches;

  bool operator==(const Palette&) const = default;
};

// The palette of a theme and accent; pure.
Palette build_palette(Appearance appearance, Accent accent);

// The palette's accent for the pair without building the rest.
Color accent_color(Appearance appearance, Accent accent);

// The raw colour of an accent in a theme's table (the theme's own accent for Accent::Theme).
Color raw_accent_color(Appearance appearance, Accent accent);

// The colour every readable colour of a theme is measured against: its surface on dark
// themes, its crust on light ones.
Color contrast_base(Appearance appearance);

bool theme_is_dark(Appearance appearance);

// The accent that Accent::Theme stands for in a theme (never Accent::Theme).
Accent default_accent(Appearance appearance);

}  // namespace planner::workspace

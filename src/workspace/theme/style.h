#pragma once
// The program's style records: one per theme variant (dark, light), each with visual
// settings per widget state, spacing and text styles. The toolkit keeps only one flat
// style, so these records are ours; the one in use is copied into the toolkit's.

#include <array>

#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/native/painter.h"
#include "workspace/native/text_run.h"

struct ImGuiStyle;

namespace planner::workspace {

struct Shadow {
  Vec2 offset;
  float blur = 0;
  float spread = 0;
  Color color = kTransparent;

  bool operator==(const Shadow&) const = default;
};

// How a widget looks in one interaction state.
struct WidgetVisuals {
  Color fill;
  Color weak_fill;
  Stroke outline;
  Stroke foreground;
  float radius = 2;
  // How much a widget grows in this state (the toolkit's default grows hovered ones by 1).
  float growth = 0;

  bool operator==(const WidgetVisuals&) const = default;
};

struct Visuals {
  bool dark = true;
  bool override_text_color = false;
  Color panel_fill;
  Color window_fill;
  Stroke window_stroke;
  Color faint_background;
  Color extreme_background;
  Color code_background;
  float window_radius = 6;
  float menu_radius = 6;
  Shadow window_shadow;
  Shadow popup_shadow;
  Color selection_fill;
  Stroke selection_stroke;
  Color hyperlink;
  Color warning_foreground;
  Color error_foreground;
  Stroke text_cursor;
  bool collapsing_header_frame = true;
  bool indent_guides = true;
  bool striped_rows = false;
  bool slider_trailing_fill = false;
  WidgetVisuals noninteractive;
  WidgetVisuals inactive;
  WidgetVisuals hovered;
  WidgetVisuals active;
  WidgetVisuals open;

  bool operator==(const Visuals&) const = default;
};

struct Spacing {
  Vec2 item_spacing{8, 3};
  Vec2 button_padding{4, 1};
  float interact_min_height = 18;
  float window_margin = 6;
  float menu_margin = 6;
  float combo_width = 100;
  float icon_width = 14;
  float icon_width_inner = 8;
  float icon_spacing = 4;

  bool operator==(const Spacing&) const = default;
};

enum class TextStyle : unsigned char { Heading, Body, Button, Small, Monospace };
inline constexpr int kTextStyleCount = 5;

struct Style {
  Visuals visuals;
  Spacing spacing;
  // The font of each text style, indexed by TextStyle.
  std::array<FontChoice, kTextStyleCount> text_styles{
      FontChoice{FontFamily::Proportional, 18}, FontChoice{FontFamily::Proportional, 12.5f},
      FontChoice{FontFamily::Proportional, 12.5f}, FontChoice{FontFamily::Proportional, 9},
      FontChoice{FontFamily::Monospace, 12}};

  FontChoice font(TextStyle style) const { return text_styles[static_cast<std::size_t>(style)]; }
  bool operator==(const Style&) const = default;
};

enum class ThemeVariant : unsigned char { Dark, Light };

// The toolkit's own look before the program sets anything, per variant.
Style default_style(ThemeVariant variant);

// The two style records and which of them is in use.
struct ThemeStyles {
  Style dark = default_style(ThemeVariant::Dark);
  Style light = default_style(ThemeVariant::Light);
  ThemeVariant preference = ThemeVariant::Dark;

  Style& variant(ThemeVariant which) { return which == ThemeVariant::Dark ? dark : light; }
  const Style& variant(ThemeVariant which) const { return which == ThemeVariant::Dark ? dark : light; }
  const Style& current() const { return variant(preference); }
};

// Writes the program's spacing and text styles into one variant; the other is untouched.
void apply_style_spacing(ThemeStyles& styles, ThemeVariant variant);

// Copies a style into the toolkit's flat style (colours, radii, spacing).
void copy_to_toolkit(const Style& style, ImGuiStyle& out);

}  // namespace planner::workspace

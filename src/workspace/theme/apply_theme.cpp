/*
 * Turns an appearance and an accent into a palette, derives the widget visuals from it and puts
 * both into force. apply_theme publishes the palette, fills the style of the matching dark or
 * light variant, makes that variant the preferred one, and then passes the style on to Dear ImGui
 * and asks for a repaint.
 */
#include "workspace/theme/apply_theme.h"

#include <imgui.h>

#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {

namespace {

constexpr float kWidgetRadius = 6;

WidgetVisuals state(Color fill, Stroke outline, Stroke foreground) {
  return WidgetVisuals{fill, fill, outline, foreground, kWidgetRadius, 0};
}

}  // namespace

Visuals theme_visuals(const Palette& p) {
  // Starting from the variant's default style means that a visual not set below keeps its default.
  Visuals v = default_style(p.dark ? ThemeVariant::Dark : ThemeVariant::Light).visuals;
  // Black stands out less on a dark ground, so the dark theme takes the higher alpha, 110 against
  // 38.
  const Color shadow = with_alpha(kBlack, p.dark ? 110 : 38);
  v.override_text_color = false;
  v.panel_fill = p.background;
  v.window_fill = p.surface;
  v.window_stroke = {1, p.border};
  v.faint_background = p.fill_subtle;
  v.extreme_background = p.input_background;
  v.code_background = p.input_background;
  v.window_radius = 10;
  v.menu_radius = 8;
  v.window_shadow = {{0, 8}, 28, 0, shadow};
  v.popup_shadow = {{0, 4}, 16, 0, shadow};
  v.selection_fill = p.selection;
  v.selection_stroke = {1, p.accent};
  v.hyperlink = p.accent;
  v.warning_foreground = p.warning;
  v.error_foreground = p.danger;
  v.text_cursor = {2, p.accent};
  v.collapsing_header_frame = false;
  v.indent_guides = false;
  v.striped_rows = false;
  v.slider_trailing_fill = true;
  v.noninteractive = state(p.background, {1, p.border}, {1, p.text});
  v.inactive = state(p.input_background, {0, kTransparent}, {1, p.text});
  // Has to follow the state() line, which replaces the whole of `inactive` and would undo it.
  v.inactive.weak_fill = p.fill_subtle;
  v.hovered = state(p.fill_hover, {1, p.border}, {1.5f, p.text});
  v.active = state(mix_color(p.fill_hover, p.text, 0.08f), {1, p.accent}, {1.5f, p.text});
  v.open = state(p.fill_hover, {1, p.border}, {1, p.text});
  return v;
}

Palette apply_theme(GuiContext& context, ThemeStyles& styles, Appearance appearance, Accent accent) {
  const Palette palette = build_palette(appearance, accent);
  publish_palette(palette);
  const ThemeVariant variant = palette.dark ? ThemeVariant::Dark : ThemeVariant::Light;
  styles.variant(variant).visuals = theme_visuals(palette);
  apply_style_spacing(styles, variant);
  styles.preference = variant;
  // ImGui::GetStyle() needs a current context, so without one only `styles` is filled. The copy
  // comes after the visuals and the spacing because it takes the style as it stands then.
  if (ImGui::GetCurrentContext() != nullptr) copy_to_toolkit(styles.current(), ImGui::GetStyle());
  context.set_dark_frame(palette.dark);
  context.request_repaint();
  return palette;
}

}  // namespace planner::workspace

/*
 * Builds the program's style records and flattens one of them into ImGui's single style.
 * default_style gives a variant its colours and strokes and leaves spacing, fonts and the window
 * and menu radii at the header's defaults; apply_style_spacing then overwrites spacing and fonts
 * in place, one variant per call. copy_to_toolkit reads a finished record, so it has to run after
 * those steps, and again whenever the record changes, because it copies values and keeps no link.
 */
#include "workspace/theme/style.h"

#include <imgui.h>

#include <algorithm>

#include "workspace/native/painter_imgui.h"
#include "workspace/theme/contrast.h"

namespace planner::workspace {

namespace {

ImVec4 im(Color c) { return toolkit_color4(c); }

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// One colour serves as both fill and weak fill, so what reads either of them looks the same until
// a caller sets them apart. The corner radius is 2 in each state built here.
WidgetVisuals widget(Color fill, Stroke outline, Stroke foreground, float growth) {
  return WidgetVisuals{fill, fill, outline, foreground, 2, growth};
}

}  // namespace

Style default_style(ThemeVariant variant) {
  const bool dark = variant == ThemeVariant::Dark;
  const Color text = dark ? Color{140, 140, 140, 255} : Color{80, 80, 80, 255};
  const Color strong = dark ? Color{210, 210, 210, 255} : Color{0, 0, 0, 255};
  const Color panel = dark ? Color{27, 27, 27, 255} : Color{248, 248, 248, 255};
  const Color border = dark ? Color{60, 60, 60, 255} : Color{190, 190, 190, 255};
  Style style;
  Visuals& v = style.visuals;
  v.dark = dark;
  v.panel_fill = panel;
  v.window_fill = panel;
  v.window_stroke = {1, border};
  v.faint_background = dark ? Color{5, 5, 5, 0} : Color{5, 5, 5, 0};
  v.extreme_background = dark ? Color{10, 10, 10, 255} : Color{255, 255, 255, 255};
  v.code_background = dark ? Color{64, 64, 64, 255} : Color{230, 230, 230, 255};
  // The alpha is out of 255: 96 gives a shadow of about 38% black in the dark variant, 25 about
  // 10% in the light one.
  v.window_shadow = {{10, 20}, 15, 0, with_alpha(kBlack, dark ? 96 : 25)};
  v.popup_shadow = {{6, 10}, 8, 0, with_alpha(kBlack, dark ? 96 : 25)};
  v.selection_fill = dark ? Color{0, 92, 128, 255} : Color{144, 209, 255, 255};
  v.selection_stroke = {1, dark ? Color{192, 222, 255, 255} : Color{0, 83, 125, 255}};
  v.hyperlink = dark ? Color{90, 170, 255, 255} : Color{0, 155, 255, 255};
  v.warning_foreground = dark ? Color{255, 143, 0, 255} : Color{255, 100, 0, 255};
  v.error_foreground = dark ? Color{255, 0, 0, 255} : Color{255, 0, 0, 255};
  // Borrows the colour set for the selection stroke, so that assignment has to come first.
  v.text_cursor = {2, v.selection_stroke.color};
  v.noninteractive = widget(panel, {1, border}, {1, text}, 0);
  // The outline width of 0 also decides FrameBorderSize in copy_to_toolkit: the toolkit has one
  // frame border for all states, and it comes from this one.
  v.inactive = widget(dark ? Color{60, 60, 60, 255} : Color{230, 230, 230, 255}, {0, kTransparent}, {1, text}, 0);
  v.hovered = widget(dark ? Color{70, 70, 70, 255} : Color{220, 220, 220, 255}, {1, border}, {1.5f, strong}, 1);
  v.active = widget(dark ? Color{55, 55, 55, 255} : Color{165, 165, 165, 255}, {1, strong}, {2, strong}, 1);
  v.open = widget(dark ? Color{45, 45, 45, 255} : Color{220, 220, 220, 255}, {1, border}, {1, text}, 0);
  return style;
}

void apply_style_spacing(ThemeStyles& styles, ThemeVariant variant) {
  // A reference into the caller's record, so the edits land there. Each Spacing field is replaced
  // and the visuals are left alone, which makes a second call harmless.
  Style& style = styles.variant(variant);
  Spacing& s = style.spacing;
  s.item_spacing = {8, 6};
  s.button_padding = {10, 5};
  s.interact_min_height = 30;
  s.window_margin = 16;
  s.menu_margin = 6;
  s.combo_width = 160;
  s.icon_width = 18;
  s.icon_width_inner = 10;
  s.icon_spacing = 6;
  // The order has to follow TextStyle, because font() indexes by the enum's value: heading 24,
  // body 14, button 14, small 12, monospace 13.
  style.text_styles = {FontChoice{FontFamily::Proportional, 24}, FontChoice{FontFamily::Proportional, 14},
                       FontChoice{FontFamily::Proportional, 14}, FontChoice{FontFamily::Proportional, 12},
                       FontChoice{FontFamily::Monospace, 13}};
}

void copy_to_toolkit(const Style& style, ImGuiStyle& out) {
  const Visuals& v = style.visuals;
  const Spacing& s = style.spacing;
  out.WindowPadding = {s.window_margin, s.window_margin};
  out.ItemSpacing = im(s.item_spacing);
  out.ItemInnerSpacing = {s.icon_spacing, s.item_spacing.y};
  // The toolkit sizes its widgets from the padding: reach the minimum interactive height.
  const float body = style.font(TextStyle::Body).size;
  // With the program's spacing and a 14 body this is max(5, (30 - 14) / 2) = 8, and 14 + 2 * 8
  // gives a frame 30 high. A larger body font lowers the result only as far as the button padding.
  out.FramePadding = {s.button_padding.x, std::max(s.button_padding.y, (s.interact_min_height - body) / 2)};
  out.WindowRounding = v.window_radius;
  out.ChildRounding = v.window_radius;
  out.PopupRounding = v.menu_radius;
  // The flat style has no radius per state, so the resting state's radius stands for all of them.
  out.FrameRounding = v.inactive.radius;
  out.GrabRounding = v.inactive.radius;
  out.TabRounding = v.inactive.radius;
  out.ScrollbarRounding = v.inactive.radius;
  out.WindowBorderSize = v.window_stroke.width;
  out.PopupBorderSize = v.window_stroke.width;
  out.ChildBorderSize = 0;
  out.FrameBorderSize = v.inactive.outline.width;

  // Entries not assigned below, such as the plot colours, keep whatever the target style already
  // held.
  ImVec4* c = out.Colors;
  const Color text = v.inactive.foreground.color;
  c[ImGuiCol_Text] = im(text);
  c[ImGuiCol_TextDisabled] = im(mix_color(text, v.panel_fill, 0.43f));
  c[ImGuiCol_WindowBg] = im(v.panel_fill);
  c[ImGuiCol_ChildBg] = im(kTransparent);
  c[ImGuiCol_PopupBg] = im(v.window_fill);
  c[ImGuiCol_Border] = im(v.window_stroke.color);
  c[ImGuiCol_BorderShadow] = im(kTransparent);
  // Resting frames take the extreme background, not the inactive fill: in the dark variant 10
  // against a panel of 27, rising to 70 under the pointer.
  c[ImGuiCol_FrameBg] = im(v.extreme_background);
  c[ImGuiCol_FrameBgHovered] = im(v.hovered.fill);
  c[ImGuiCol_FrameBgActive] = im(v.active.fill);
  c[ImGuiCol_TitleBg] = im(v.window_fill);
  c[ImGuiCol_TitleBgActive] = im(v.window_fill);
  c[ImGuiCol_TitleBgCollapsed] = im(v.window_fill);
  c[ImGuiCol_MenuBarBg] = im(v.window_fill);
  c[ImGuiCol_ScrollbarBg] = im(kTransparent);
  c[ImGuiCol_ScrollbarGrab] = im(v.hovered.fill);
  c[ImGuiCol_ScrollbarGrabHovered] = im(v.active.fill);
  c[ImGuiCol_ScrollbarGrabActive] = im(v.active.fill);
  c[ImGuiCol_CheckMark] = im(v.inactive.foreground.color);
  c[ImGuiCol_SliderGrab] = im(v.selection_stroke.color);
  c[ImGuiCol_SliderGrabActive] = im(v.selection_stroke.color);
  // Buttons read the weak fills and frames the full ones, so a style that separates the two
  // changes them independently.
  c[ImGuiCol_Button] = im(v.inactive.weak_fill);
  c[ImGuiCol_ButtonHovered] = im(v.hovered.weak_fill);
  c[ImGuiCol_ButtonActive] = im(v.active.weak_fill);
  c[ImGuiCol_Header] = im(v.selection_fill);
  c[ImGuiCol_HeaderHovered] = im(v.hovered.fill);
  c[ImGuiCol_HeaderActive] = im(v.active.fill);
  c[ImGuiCol_Separator] = im(v.noninteractive.outline.color);
  c[ImGuiCol_SeparatorHovered] = im(v.hovered.outline.color);
  c[ImGuiCol_SeparatorActive] = im(v.active.outline.color);
  c[ImGuiCol_ResizeGrip] = im(kTransparent);
  c[ImGuiCol_ResizeGripHovered] = im(v.hovered.fill);
  c[ImGuiCol_ResizeGripActive] = im(v.active.fill);
  c[ImGuiCol_Tab] = im(v.inactive.weak_fill);
  c[ImGuiCol_TabHovered] = im(v.hovered.fill);
  c[ImGuiCol_TabActive] = im(v.selection_fill);
  c[ImGuiCol_TabUnfocused] = im(v.inactive.weak_fill);
  c[ImGuiCol_TabUnfocusedActive] = im(v.selection_fill);
  c[ImGuiCol_TableHeaderBg] = im(v.faint_background);
  c[ImGuiCol_TableBorderStrong] = im(v.noninteractive.outline.color);
  c[ImGuiCol_TableBorderLight] = im(v.noninteractive.outline.color);
  c[ImGuiCol_TableRowBg] = im(kTransparent);
  // Stripes appear only when the style asks for them; otherwise alternate rows are as transparent
  // as the others.
  c[ImGuiCol_TableRowBgAlt] = im(v.striped_rows ? v.faint_background : kTransparent);
  c[ImGuiCol_TextSelectedBg] = im(v.selection_fill);
  c[ImGuiCol_DragDropTarget] = im(v.selection_stroke.color);
  c[ImGuiCol_NavHighlight] = im(v.selection_stroke.color);
  c[ImGuiCol_ModalWindowDimBg] = im(with_alpha(kBlack, v.dark ? 92 : 52));
}

}  // namespace planner::workspace

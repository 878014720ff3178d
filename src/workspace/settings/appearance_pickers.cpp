#include "workspace/settings/appearance_pickers.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/language.h"
#include "workspace/edit_submission.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/swatches.h"
#include "workspace/widgets/ui.h"
#include "workspace/workspace_app.h"

namespace planner::workspace {

namespace {

constexpr float kSubtitleSize = 12;
constexpr float kHeadingGap = 4;
constexpr float kScaleListWidth = 100;
constexpr std::array<std::uint16_t, 6> kScales = {80, 90, 100, 110, 120, 130};
constexpr std::array<InterfaceFont, 4> kFonts = {InterfaceFont::Default, InterfaceFont::LiberationSans,
                                                 InterfaceFont::LiberationSerif, InterfaceFont::LiberationMono};

std::string percent_text(std::uint16_t scale) { return std::to_string(scale) + "%"; }

}  // namespace

void picker_heading(Ui& ui, std::string_view title, std::string_view subtitle) {
  const Palette palette = read_palette();
  ui.set_min_width(ui.available_width());
  text_label(ui, title, ui.style().font(TextStyle::Body), palette.text);
  if (!subtitle.empty()) text_label(ui, subtitle, proportional_font(kSubtitleSize), palette.text_secondary);
  add_space(ui, kHeadingGap);
}

void color_theme_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceApp& app) {
  picker_heading(ui, title, subtitle);
  if (const auto chosen = theme_swatches(ui, app.model.appearance, app.model.accent))
    set_appearance_choice(app, *chosen, app.model.accent);
}

void accent_color_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceApp& app) {
  picker_heading(ui, title, subtitle);
  if (const auto chosen = accent_swatches(ui, app.model.appearance, app.model.accent))
    set_appearance_choice(app, app.model.appearance, *chosen);
}

void interface_font_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceApp& app) {
  picker_heading(ui, title, subtitle);
  const InterfaceFont before = app.model.interface_font;
  drop_down(ui, "interface-font", interface_font_label(before), ui.style().spacing.combo_width, [&](Ui& list) {
    for (const InterfaceFont font : kFonts)
      if (drop_down_entry(list, interface_font_label(font), font == app.model.interface_font))
        app.model.interface_font = font;
  });
  if (app.model.interface_font != before) submit_current_edit(app);
}

void interface_size_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceApp& app) {
  picker_heading(ui, title, subtitle);
  std::uint16_t scale = app.model.interface_scale;
  drop_down(ui, "interface-scale", percent_text(scale), kScaleListWidth, [&](Ui& list) {
    for (const std::uint16_t offered : kScales)
      if (drop_down_entry(list, percent_text(offered), offered == scale)) scale = offered;
  });
  scale = std::clamp(scale, kInterfaceScaleMin, kInterfaceScaleMax);
  if (scale == app.model.interface_scale) return;
  app.model.interface_scale = scale;
  submit_current_edit(app);
}

}  // namespace planner::workspace

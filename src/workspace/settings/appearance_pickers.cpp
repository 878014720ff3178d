/*
 * Draws the appearance settings and turns a choice into an edit of the plan. The pickers read the
 * current values from the app behind the given edits, draw picker_heading and then their control,
 * and pass the result back through the same edits. The swatch pickers submit only when a tile was
 * chosen in this frame; the drop-down pickers hand over their local value on every frame and rely
 * on set_device_setting to ignore an unchanged one.
 */
#include "workspace/settings/appearance_pickers.h"

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/picker_lists.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/swatches.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kSubtitleSize = 12;
constexpr float kHeadingGap = 4;
constexpr float kScaleListWidth = 100;

}  // namespace

void picker_heading(Ui& ui, std::string_view title, std::string_view subtitle) {
  const Palette palette = read_palette();
  // Claims the full width first, so a short title does not make the block narrow.
  ui.set_min_width(ui.available_width());
  text_label(ui, title, ui.style().font(TextStyle::Body), palette.text);
  if (!subtitle.empty()) text_label(ui, subtitle, proportional_font(kSubtitleSize), palette.text_secondary);
  add_space(ui, kHeadingGap);
}

void color_theme_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  picker_heading(ui, title, subtitle);
  // Theme and accent are set as a pair, so the one not chosen here is passed on as it stands.
  if (const auto chosen = theme_swatches(ui, app.model.appearance, app.model.accent))
    edits.set_appearance_choice(*chosen, app.model.accent);
}

void accent_color_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  picker_heading(ui, title, subtitle);
  if (const auto chosen = accent_swatches(ui, app.model.appearance, app.model.accent))
    edits.set_appearance_choice(app.model.appearance, *chosen);
}

void interface_font_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  picker_heading(ui, title, subtitle);
  // The control's label is built before the list can write into this copy, so the frame in which a
  // choice is made still shows the old font.
  InterfaceFont font = app.model.interface_font;
  drop_down(ui, "interface-font", interface_font_label(font), ui.style().spacing.combo_width,
            [&](Ui& list) { picker_list(list, interface_font_entries(), font); });
  edits.set_device_setting(&Plan::interface_font, font);
}

void interface_size_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  picker_heading(ui, title, subtitle);
  std::uint16_t scale = app.model.interface_scale;
  drop_down(ui, "interface-scale", interface_size_label(scale), kScaleListWidth,
            [&](Ui& list) { picker_list(list, interface_size_entries(), scale); });
  // Runs without a choice too: a plan holding 75 is submitted as 80 and one holding 140 as 130,
  // while 100 passes unchanged and causes no submission.
  edits.set_device_setting(&Plan::interface_scale, std::clamp(scale, kInterfaceScaleMin, kInterfaceScaleMax));
}

}  // namespace planner::workspace

/*
 * Puts a plan's look onto the window, in full at first and later only where it changed. The full
 * application leaves the applied_* fields alone, so its caller must record them for later
 * comparisons to hold.
 */
#include "workspace/app/theme_and_fonts.h"

#include "workspace/app/workspace_app.h"
#include "workspace/theme/apply_theme.h"
#include "workspace/theme/fonts.h"

namespace planner::workspace {

void apply_theme_and_fonts(GuiContext& context, UiState& ui, const Plan& plan) {
  apply_theme(context, ui.styles, plan.appearance, plan.accent);
  install_fonts(context, plan.interface_font);
  // Holds the context by reference, so the context must outlive this function.
  ui.fonts = [&context](FontChoice font_choice) { return context.font(font_choice); };
}

bool reapply_changed_theme_and_fonts(GuiContext& context, WorkspaceApp& app) {
  const Plan& plan = app.model;
  if (plan.interface_font != app.applied_font) {
    install_fonts(context, plan.interface_font);
    app.applied_font = plan.interface_font;
  }
  // Fonts are dealt with above this return, so a change of font alone is installed yet still
  // reports false.
  if (plan.appearance == app.applied_appearance && plan.accent == app.applied_accent) return false;
  apply_theme(context, app.ui.styles, plan.appearance, plan.accent);
  app.applied_appearance = plan.appearance;
  app.applied_accent = plan.accent;
  return true;
}

}  // namespace planner::workspace

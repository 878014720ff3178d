/*
 * Follows one app through a full application of its look and then a series of single changes,
 * checking what each one reapplies. The steps build on each other: every call compares the plan
 * with what the call before it recorded.
 */
#include "workspace/app/theme_and_fonts.h"

#include <gtest/gtest.h>

#include "workspace/app/workspace_app.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

TEST(ThemeAndFontsTest, OnlyAChangedAppearanceOrAccentAppliesTheThemeAgain) {
  GuiContext context(RepaintHandle::detached());
  WorkspaceApp app;
  app.model.appearance = Appearance::Dracula;
  apply_theme_and_fonts(context, app.ui, app.model);
  // The full application records nothing itself; these two lines give the next call its pair to
  // compare with.
  app.applied_appearance = app.model.appearance;
  app.applied_accent = app.model.accent;
  EXPECT_EQ(read_palette(), build_palette(Appearance::Dracula, Accent::Theme));

  EXPECT_FALSE(reapply_changed_theme_and_fonts(context, app));
  app.model.accent = Accent::Green;
  EXPECT_TRUE(reapply_changed_theme_and_fonts(context, app));
  EXPECT_EQ(read_palette(), build_palette(Appearance::Dracula, Accent::Green));
  // The call before recorded green as applied, so asking again finds no difference.
  EXPECT_FALSE(reapply_changed_theme_and_fonts(context, app));
  app.model.appearance = Appearance::CatppuccinLatte;
  EXPECT_TRUE(reapply_changed_theme_and_fonts(context, app));
  EXPECT_EQ(app.ui.styles.preference, ThemeVariant::Light);
  EXPECT_EQ(app.ui.styles.current().visuals.panel_fill, rgb(0xEFF1F5));
  EXPECT_EQ(context.take_commands().dark_frame, false);

  app.model.interface_font = InterfaceFont::LiberationMono;
  // A font change is installed but does not count as a theme change, hence false here and the new
  // font below.
  EXPECT_FALSE(reapply_changed_theme_and_fonts(context, app));
  EXPECT_EQ(app.applied_font, InterfaceFont::LiberationMono);
  EXPECT_EQ(context.font_baker().definitions().proportional.front(), "interface-font");
}

}  // namespace
}  // namespace planner::workspace

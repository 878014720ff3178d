#pragma once
// Publishing a theme: the process-wide palette, the program's style records and the
// toolkit's style, and the window's own light or dark frame.

#include "model/interface_settings.h"
#include "workspace/theme/palette.h"
#include "workspace/theme/style.h"

namespace planner::workspace {

// The visual settings of the palette's variant, built on that variant's defaults.
Visuals theme_visuals(const Palette& palette);

// What apply_theme does beyond the style records; the window layer gives the real ones.
struct ThemeTargets {
  // Asks the native window for its light or dark frame and title bar.
  void (*set_window_dark)(void* window, bool dark) = nullptr;
  void* window = nullptr;
  void (*request_repaint)(void* context) = nullptr;
  void* repaint_context = nullptr;
};

// Builds and publishes the palette of the pair, installs its visual settings, spacing and
// text styles as the style of the matching variant, makes that variant the one in use,
// copies it into the current toolkit context (when there is one), asks the window for the
// matching frame and requests a repaint. Returns the palette.
Palette apply_theme(ThemeStyles& styles, Appearance appearance, Accent accent, const ThemeTargets& targets = {});

// The appearance/accent pair last applied, so that a frame re-applies only on a change.
struct AppliedTheme {
  bool applied = false;
  Appearance appearance = Appearance::Nord;
  Accent accent = Accent::Theme;

  // True (and remembers the pair) when the pair differs from the last one, or on the first call.
  bool changed(Appearance next_appearance, Accent next_accent);
};

}  // namespace planner::workspace

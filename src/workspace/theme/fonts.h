#pragma once
// The built-in Liberation fonts (2.1.5, SIL Open Font License 1.1) and how the plan's
// interface-font setting installs them, with the "Planner heading" family for headings.

#include <span>

#include "model/interface_settings.h"
#include "workspace/native/font_definitions.h"

namespace planner::workspace {

class GuiContext;

// The TrueType files, built into the program.
std::span<const unsigned char> liberation_sans_regular_ttf();
std::span<const unsigned char> liberation_serif_regular_ttf();
std::span<const unsigned char> liberation_mono_regular_ttf();
std::span<const unsigned char> liberation_sans_bold_ttf();

inline constexpr const char* kInterfaceFontData = "interface-font";
inline constexpr const char* kHeadingBoldData = "Liberation Sans Bold";

// The definitions for a setting, built from the toolkit's defaults so that an earlier
// choice leaves no trace: the chosen regular face first in the proportional family, and
// the heading family led by the bold face for the default and sans settings.
FontDefinitions font_definitions_for(InterfaceFont font);

// Installs the definitions of the setting as a whole; the sizes already in use are baked
// again between frames.
void install_fonts(GuiContext& context, InterfaceFont font);

// A heading font of the size.
FontChoice planner_heading_font(float size);

}  // namespace planner::workspace

/*
 * Turns the interface-font setting into a complete set of font definitions and hands it to the GUI
 * context. Each set starts from the toolkit's defaults, gains the chosen regular face, and derives
 * its heading list from the result.
 */
#include "workspace/theme/fonts.h"

#include "workspace/native/gui_context.h"

namespace planner::workspace {

namespace {

std::span<const unsigned char> regular_face(InterfaceFont font) {
  switch (font) {
    case InterfaceFont::LiberationSerif:
      return liberation_serif_regular_ttf();
    case InterfaceFont::LiberationMono:
      return liberation_mono_regular_ttf();
    case InterfaceFont::LiberationSans:
    case InterfaceFont::Default:
      break;
  }
  return liberation_sans_regular_ttf();
}

}  // namespace

FontDefinitions font_definitions_for(InterfaceFont font) {
  FontDefinitions definitions = default_font_definitions();
  if (font != InterfaceFont::Default) {
    definitions.faces.push_back(FontFace{kInterfaceFontData, regular_face(font)});
    definitions.proportional.insert(definitions.proportional.begin(), kInterfaceFontData);
  }
  // Copied after the chosen face went in front, so the sans setting gives bold, interface-font,
  // then the defaults, while serif and mono headings lead with their own regular face.
  std::vector<std::string> heading = definitions.proportional;
  if (font == InterfaceFont::Default || font == InterfaceFont::LiberationSans) {
    definitions.faces.push_back(FontFace{kHeadingBoldData, liberation_sans_bold_ttf()});
    heading.insert(heading.begin(), kHeadingBoldData);
  }
  definitions.heading = std::move(heading);
  return definitions;
}

void install_fonts(GuiContext& context, InterfaceFont font) {
  context.install_fonts(font_definitions_for(font), context.font_baker().font_choices());
}

FontChoice planner_heading_font(float size) { return FontChoice{FontFamily::Heading, size}; }

}  // namespace planner::workspace

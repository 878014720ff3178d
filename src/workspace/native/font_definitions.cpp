#include "workspace/native/font_definitions.h"

namespace planner::workspace {

const char* font_family_name(FontFamily family) {
  switch (family) {
    case FontFamily::Monospace:
      return "monospace";
    case FontFamily::Heading:
      return "Planner heading";
    case FontFamily::Proportional:
      break;
  }
  return "proportional";
}

std::vector<FontChoice> default_font_choices() {
  return {FontChoice{FontFamily::Proportional, 14.0f}, FontChoice{FontFamily::Monospace, 14.0f}};
}

FontDefinitions default_font_definitions() {
  FontDefinitions definitions;
  definitions.faces = {FontFace{"DejaVuSans", dejavu_sans_ttf()}, FontFace{"DejaVuSansMono", dejavu_sans_mono_ttf()}};
  // Each family falls back on the other for characters its own face lacks.
  definitions.proportional = {"DejaVuSans", "DejaVuSansMono"};
  definitions.monospace = {"DejaVuSansMono", "DejaVuSans"};
  return definitions;
}

std::span<const std::uint32_t> baked_glyph_ranges() {
  static constexpr std::uint32_t kRanges[] = {
      0x0020, 0x017F,  // Basic Latin, Latin-1 and Latin Extended-A (Ł ź ő)
      0x0400, 0x04FF,  // Cyrillic
      0x2000, 0x206F,  // General Punctuation (… — – ‹ › • « »)
      0x20A0, 0x20BF,  // Currency Symbols (₽ €)
      0x2116, 0x2116,  // №
      0x2190, 0x21FF,  // Arrows
      0x25A1, 0x25A1,  // □, the missing-glyph mark
      0,
  };
  return kRanges;
}

}  // namespace planner::workspace

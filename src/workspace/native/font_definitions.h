#pragma once
// Font definitions: the font files the window may use and the families built from them.
// They are installed as a whole; the window bakes them at the zoom factor between frames.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace planner::workspace {

// The toolkit's two families and the program's named ones ("Planner heading").
enum class FontFamily : std::uint8_t { Proportional, Monospace, Heading };

// The family's name in font definitions ("proportional", "monospace", "Planner heading").
const char* font_family_name(FontFamily family);

// One TrueType file. Its bytes must stay valid for the whole run (built-in data): the
// toolkit reads them without copying.
struct FontFace {
  std::string name;
  std::span<const unsigned char> ttf;
};

// A family is a list of face names: the first gives the shapes, the later ones fill in the
// characters it lacks.
struct FontDefinitions {
  std::vector<FontFace> faces;
  std::vector<std::string> proportional;
  std::vector<std::string> monospace;
  // "Planner heading"; empty until the program sets it (it then draws in the proportional family).
  std::vector<std::string> heading;

  const std::vector<std::string>& family(FontFamily which) const {
    switch (which) {
      case FontFamily::Monospace:
        return monospace;
      case FontFamily::Heading:
        return heading.empty() ? proportional : heading;
      case FontFamily::Proportional:
        break;
    }
    return proportional;
  }
  std::vector<std::string>& family(FontFamily which) {
    switch (which) {
      case FontFamily::Monospace:
        return monospace;
      case FontFamily::Heading:
        return heading;
      case FontFamily::Proportional:
        break;
    }
    return proportional;
  }
};

// A font to bake: a family at a size in logical points.
struct FontChoice {
  FontFamily family = FontFamily::Proportional;
  float size = 14.0f;

  bool operator==(const FontChoice&) const = default;
};

// The sizes baked when the installer names none: the body text and its monospace twin.
std::vector<FontChoice> default_font_choices();

// The toolkit's default font definitions: DejaVu Sans for the proportional family and
// DejaVu Sans Mono for the monospace one, both built into the program.
FontDefinitions default_font_definitions();

// The built-in DejaVu files (generated at build time).
std::span<const unsigned char> dejavu_sans_ttf();
std::span<const unsigned char> dejavu_sans_mono_ttf();

// The characters every font bakes up front (the rest of what its faces have is baked when
// a text needs it): Basic Latin, Latin-1, Latin Extended-A, Cyrillic, General Punctuation,
// the currency signs, the numero sign, Arrows and the missing-glyph mark, as the toolkit's
// zero-terminated range list.
std::span<const std::uint32_t> baked_glyph_ranges();

// What a character no face has is drawn as: one white square.
inline constexpr char32_t kMissingGlyphMark = U'\u25A1';

}  // namespace planner::workspace

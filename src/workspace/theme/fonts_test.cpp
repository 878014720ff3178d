/*
 * Checks which faces each font setting puts in which family, that installing one setting removes
 * the last, and that the built-in files have the expected version. One test covers the style
 * spacing of a single variant. The last test scans the program's own sources for the characters in
 * their string literals and requires a baked glyph for each of them in three families under every
 * setting, so it needs the source tree at the path it was compiled from.
 */
#include "workspace/theme/fonts.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "workspace/native/gui_context.h"
#include "workspace/theme/style.h"

namespace planner::workspace {
namespace {

using Names = std::vector<std::string>;

TEST(FontsTest, ListsOfTheFourSettings) {
  const FontDefinitions defaults = default_font_definitions();
  const Names base = defaults.proportional;
  // Expected lists are the toolkit's own list with names put in front, so the test holds whatever
  // the defaults contain.
  const auto with = [&base](std::initializer_list<const char*> front) {
    Names names(front.begin(), front.end());
    names.insert(names.end(), base.begin(), base.end());
    return names;
  };
  struct Case {
    InterfaceFont font;
    Names proportional;
    Names heading;
    std::span<const unsigned char> interface_face;
  };
  const Case cases[] = {
      {InterfaceFont::Default, base, with({"Liberation Sans Bold"}), {}},
      {InterfaceFont::LiberationSans, with({"interface-font"}), with({"Liberation Sans Bold", "interface-font"}),
       liberation_sans_regular_ttf()},
      {InterfaceFont::LiberationSerif, with({"interface-font"}), with({"interface-font"}),
       liberation_serif_regular_ttf()},
      {InterfaceFont::LiberationMono, with({"interface-font"}), with({"interface-font"}),
       liberation_mono_regular_ttf()},
  };
  for (const Case& c : cases) {
    const FontDefinitions d = font_definitions_for(c.font);
    EXPECT_EQ(d.proportional, c.proportional);
    EXPECT_EQ(d.family(FontFamily::Heading), c.heading);
    // Monospace text keeps the toolkit's own font whatever the setting.
    EXPECT_EQ(d.monospace, defaults.monospace);
    for (const FontFace& face : d.faces) {
      if (face.name == kInterfaceFontData) {
        // Compares addresses, not bytes: the face must point at the built-in array itself. The
        // default setting expects an empty span, whose data is null, so an interface face turning
        // up there would fail.
        EXPECT_EQ(face.ttf.data(), c.interface_face.data());
      }
      if (face.name == kHeadingBoldData) {
        EXPECT_EQ(face.ttf.data(), liberation_sans_bold_ttf().data());
      }
    }
  }
}

TEST(FontsTest, InstallingReplacesTheWholeDefinitions) {
  GuiContext context(RepaintHandle::detached());
  // Serif goes first because it leaves an interface face behind; the default setting adds none, so
  // any trace found below would come from the earlier install.
  install_fonts(context, InterfaceFont::LiberationSerif);
  install_fonts(context, InterfaceFont::Default);
  const FontDefinitions& d = context.font_baker().definitions();
  for (FontFamily family : {FontFamily::Proportional, FontFamily::Monospace, FontFamily::Heading})
    for (const std::string& name : d.family(family)) EXPECT_NE(name, kInterfaceFontData);
  for (const FontFace& face : d.faces) EXPECT_NE(face.name, kInterfaceFontData);
  EXPECT_EQ(planner_heading_font(21), (FontChoice{FontFamily::Heading, 21}));
}

// The version string (name 5) of a TrueType file.
std::string font_version(std::span<const unsigned char> ttf) {
  // TrueType numbers are big-endian, so they are put together byte by byte whatever the host's
  // order.
  const auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(ttf[at] << 8 | ttf[at + 1]); };
  const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
  const std::size_t tables = u16(4);
  for (std::size_t t = 0; t < tables; ++t) {
    // The table directory follows a 12-byte header, with 16 bytes per table: a four-letter tag, a
    // checksum, the offset at 8 and the length at 12.
    const std::size_t record = 12 + 16 * t;
    if (std::string(ttf.begin() + static_cast<std::ptrdiff_t>(record),
                    ttf.begin() + static_cast<std::ptrdiff_t>(record + 4)) != "name")
      continue;
    const std::size_t name = u32(record + 8);
    const std::size_t count = u16(name + 2);
    // The text lies in a shared storage area whose offset counts from the start of the name table;
    // the 12-byte records begin right after the 6-byte header.
    const std::size_t strings = name + u16(name + 4);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = name + 6 + 12 * i;
      if (u16(entry) != 3 || u16(entry + 6) != 5) continue;  // Windows platform, version string
      std::string text;
      const std::size_t begin = strings + u16(entry + 10);
      // Windows names are UTF-16, two bytes a unit; narrowing each unit to a char is enough for
      // the ASCII prefix that is compared.
      for (std::size_t at = begin; at < begin + u16(entry + 8); at += 2) text += static_cast<char>(u16(at));
      return text;
    }
  }
  return {};
}

TEST(FontsTest, BuiltInFilesAreLiberationTwoOneFive) {
  for (auto ttf : {liberation_sans_regular_ttf(), liberation_serif_regular_ttf(), liberation_mono_regular_ttf(),
                   liberation_sans_bold_ttf()})
    EXPECT_TRUE(font_version(ttf).starts_with("Version 2.1.5")) << font_version(ttf);
}

TEST(StyleTest, SpacingOfOneVariantLeavesTheOtherAlone) {
  for (ThemeVariant variant : {ThemeVariant::Dark, ThemeVariant::Light}) {
    ThemeStyles styles;
    const ThemeVariant other = variant == ThemeVariant::Dark ? ThemeVariant::Light : ThemeVariant::Dark;
    // A copy taken before the call, so the comparison below sees any change to the other variant.
    const Style before = styles.variant(other);
    apply_style_spacing(styles, variant);
    EXPECT_EQ(styles.variant(other), before);
    const Style& changed = styles.variant(variant);
    EXPECT_EQ(changed.spacing.item_spacing, (Vec2{8, 6}));
    EXPECT_EQ(changed.spacing.button_padding, (Vec2{10, 5}));
    EXPECT_FLOAT_EQ(changed.spacing.interact_min_height, 30);
    EXPECT_FLOAT_EQ(changed.spacing.window_margin, 16);
    EXPECT_FLOAT_EQ(changed.spacing.combo_width, 160);
    EXPECT_EQ(changed.font(TextStyle::Heading), (FontChoice{FontFamily::Proportional, 24}));
    EXPECT_EQ(changed.font(TextStyle::Monospace), (FontChoice{FontFamily::Monospace, 13}));
  }
}

// The code points of the string literals in the program's interface sources and labels.
std::set<char32_t> interface_code_points() {
  namespace fs = std::filesystem;
  // Three steps up from this file, past theme and workspace, give the src directory.
  const fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path();
  std::vector<fs::path> files;
  for (const char* dir : {"workspace", "model"})
    for (const auto& entry : fs::recursive_directory_iterator(src / dir)) {
      const fs::path& p = entry.path();
      // Tests are left out because their literals are not interface text and would demand glyphs
      // the program never shows.
      if (p.extension() == ".cpp" && !p.stem().string().ends_with("_test")) files.push_back(p);
    }
  std::set<char32_t> points;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    bool in_string = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (!in_string) {
        // A quote right after an apostrophe is taken as the character literal '"' and opens no
        // string.
        if (c == '"' && (i == 0 || s[i - 1] != '\'')) in_string = true;
        // Skips a line comment, so quotes inside it open nothing. A comment on a last line without
        // a newline gives npos, which has to end the loop before i is incremented and wraps to 0.
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') i = s.find('\n', i);
        if (i == std::string::npos) break;
        continue;
      }
      // Skips the escaped character too, so an escaped quote does not end the string.
      if (c == '\\') {
        ++i;
        continue;
      }
      // Ending at a newline as well keeps a misread quote from spoiling more than its own line.
      if (c == '"' || c == '\n') {
        in_string = false;
        continue;
      }
      if (c < 0x80) {
        if (c >= 0x20) points.insert(c);
        continue;
      }
      // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
      // bits. For Ж, bytes D0 96, extra is 1: D0 & 1F is 10, shifted by six is 400, and joined
      // with 16 gives U+0416.
      const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      char32_t cp = c & (0x3F >> extra);
      for (int k = 1; k <= extra && i + 1 < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[++i]) & 0x3F);
      points.insert(cp);
    }
  }
  return points;
}

TEST(FontsTest, EveryFamilyHasEveryCharacterOfTheInterfaceTexts) {
  const std::set<char32_t> points = interface_code_points();
  // Shows that the scan found the sources and decoded multi-byte text; with an empty set the loops
  // below would pass without checking a glyph.
  ASSERT_TRUE(points.contains(U'Ж'));
  ImGuiContext* toolkit = ImGui::CreateContext();
  for (InterfaceFont setting : {InterfaceFont::Default, InterfaceFont::LiberationSans, InterfaceFont::LiberationSerif,
                                InterfaceFont::LiberationMono}) {
    // A new baker for each setting, so glyphs baked for one cannot satisfy the next. It goes out
    // of scope before the toolkit context is destroyed.
    FontBaker baker;
    const std::vector<FontChoice> font_choices = {
        {FontFamily::Proportional, 14}, {FontFamily::Monospace, 13}, {FontFamily::Heading, 24}};
    baker.install(font_definitions_for(setting), font_choices);
    ASSERT_TRUE(baker.rebuild_if_needed(1));
    for (const FontChoice& font_choice : font_choices) {
      ImFont* font = baker.font(font_choice);
      // Baked up front, so the program's own texts never wait a frame for their glyphs.
      for (char32_t cp : points) {
        EXPECT_TRUE(glyph_baked(*font, cp))
            << "U+" << std::hex << static_cast<unsigned>(cp) << " in " << font_family_name(font_choice.family)
            << " with setting " << static_cast<int>(setting);
      }
    }
  }
  ImGui::DestroyContext(toolkit);
}

}  // namespace
}  // namespace planner::workspace

/*
 * Checks the contrast arithmetic, the palettes built on it, the shared palette and the decoding of
 * theme names. Known themes are compared with colours written out here, while the sweep over every
 * theme and accent checks the ratios themselves. Changing a table colour can therefore break an
 * exact expectation even when the result is still readable.
 */
#include "workspace/theme/palette.h"

#include <gtest/gtest.h>

#include "codecs/plan/appearance_json.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

// In the same order as the lists of default accents and backgrounds below, which are matched to it
// by index.
constexpr Appearance kAppearances[] = {
    Appearance::Nord,       Appearance::Dracula,     Appearance::CatppuccinMocha, Appearance::CatppuccinLatte,
    Appearance::TokyoNight, Appearance::GruvboxDark, Appearance::SolarizedLight};

TEST(ContrastTest, RatioOfBlackAndWhiteAndOfAColourWithItself) {
  // White has luminance 1 and black 0, so the ratio is 1.05 / 0.05 = 21 whichever comes first.
  EXPECT_FLOAT_EQ(contrast_ratio(kBlack, kWhite), 21.0f);
  EXPECT_FLOAT_EQ(contrast_ratio(kWhite, kBlack), 21.0f);
  for (Color c : {rgb(0x88C0D0), rgb(0x000000), rgb(0x7F7F7F), Color{10, 20, 30, 0}})
    EXPECT_FLOAT_EQ(contrast_ratio(c, c), 1.0f);
}

TEST(ContrastTest, ColourThatIsReadableAlreadyComesBackAsItIs) {
  // The alpha of 17 shows that a colour which already passes is returned untouched; one rebuilt
  // from HSL would come back with alpha 255.
  const Color translucent{200, 210, 220, 17};
  EXPECT_EQ(ensure_contrast(translucent, kBlack, 4.5f), translucent);
  EXPECT_EQ(ensure_contrast(rgb(0xECEFF4), rgb(0x3B4252), 4.5f), rgb(0xECEFF4));
}

TEST(ContrastTest, GreyMovesAlongTheGreyAxisOnly) {
  // One light and one dark background, so the grey is moved both down and up. With zero saturation
  // its three channels must stay equal.
  for (Color background : {rgb(0xFFFFFF), rgb(0x101010)}) {
    const Color grey = ensure_contrast(rgb(0x808080), background, 7.0f);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_EQ(grey.a, 255);
    EXPECT_GE(contrast_ratio(grey, background), 7.0f);
  }
  // Unreachable: the grey ends at black on white.
  EXPECT_EQ(ensure_contrast(rgb(0x808080), kWhite, 30.0f), kBlack);
}

TEST(ContrastTest, TextOnAFillIsBlackOrWhiteAndBlackOnATie) {
  EXPECT_EQ(readable_on(kWhite), kBlack);
  EXPECT_EQ(readable_on(kBlack), kWhite);
  EXPECT_EQ(readable_on(rgb(0x88C0D0)), kBlack);
  // At 0.17 black gives 0.22 / 0.05 = 4.4 and white 1.05 / 0.22 = 4.77, so white wins; at 0.19
  // black leads with 4.8 against 4.375.
  EXPECT_EQ(readable_on_luminance(0.17f), kWhite);
  EXPECT_EQ(readable_on_luminance(0.19f), kBlack);
  // The crossover lies at L = 0.179129; no single-precision luminance reaches an exact tie
  // there, so the two sides of it are what can be checked.
  EXPECT_EQ(readable_on_luminance(0.179128f), kWhite);
  EXPECT_EQ(readable_on_luminance(0.179130f), kBlack);
}

TEST(ContrastTest, MixRoundsHalvesAwayFromZero) {
  // Halfway from 0 to 3 is 1.5, which must become 2.
  EXPECT_EQ(mix_color(rgb(0x000000), rgb(0x030303), 0.5f), rgb(0x020202));
  EXPECT_EQ(mix_color(rgb(0x2E3440), rgb(0xECEFF4), 0.0f), rgb(0x2E3440));
  EXPECT_EQ(mix_color(rgb(0x2E3440), rgb(0xECEFF4), 1.0f), rgb(0xECEFF4));
}

TEST(PaletteTest, NordKeepsItsTextAndCyanAccent) {
  const Palette p = build_palette(Appearance::Nord, Accent::Theme);
  EXPECT_TRUE(p.dark);
  // Text and accent equal the raw table colours, as both already reach the ratio on Nord's
  // surface.
  EXPECT_EQ(p.text, rgb(0xECEFF4));
  EXPECT_EQ(p.accent, rgb(0x88C0D0));
  EXPECT_EQ(p.on_accent, kBlack);
  EXPECT_EQ(p.info, p.accent);
  EXPECT_EQ(p.background, rgb(0x2E3440));
  EXPECT_EQ(p.input_background, rgb(0x222730));
  EXPECT_EQ(p.fill_subtle, mix_color(p.background, p.text, 0.065f));
  EXPECT_EQ(p.accent_soft, mix_color(p.background, p.accent, 0.2f));
}

TEST(PaletteTest, LatteDarkensItsPurpleStepByStepToReadable) {
  const Palette p = build_palette(Appearance::CatppuccinLatte, Accent::Theme);
  const Color crust = rgb(0xDCE0E8);
  // Makes sure the raw purple really needs darkening; otherwise the search below would have
  // nothing to show.
  ASSERT_LT(contrast_ratio(rgb(0x8839EF), crust), 4.5f);
  EXPECT_GE(contrast_ratio(p.accent, crust), 4.5f);
  // The step before (0.02 lighter, same hue and saturation) was not readable yet.
  Hsl before = to_hsl(rgb(0x8839EF));
  const float reached = to_hsl(p.accent).l;
  int steps = 0;
  // Repeats the steps of ensure_contrast with the same float arithmetic, carrying the unrounded
  // lightness along, so the colours can be compared exactly. The limit of 50 ends the loop if they
  // never meet.
  while (from_hsl(before) != p.accent && steps < 50) {
    before.l -= 0.02f;
    ++steps;
  }
  ASSERT_GT(steps, 0);
  ASSERT_EQ(from_hsl(before), p.accent) << reached;
  // Going back one step must fall below the ratio, which proves the search stopped at the first
  // lightness that passes.
  before.l += 0.02f;
  EXPECT_LT(contrast_ratio(from_hsl(before), crust), 4.5f);
  EXPECT_EQ(p.on_accent, kWhite);
  EXPECT_FALSE(p.dark);
  EXPECT_EQ(p.accent_soft, mix_color(p.background, p.accent, 0.14f));
}

TEST(PaletteTest, ThemeAccentEqualsTheDefaultNamedExplicitly) {
  const Accent defaults[] = {Accent::Cyan, Accent::Purple, Accent::Purple, Accent::Purple,
                             Accent::Blue, Accent::Orange, Accent::Blue};
  for (std::size_t i = 0; i < std::size(kAppearances); ++i) {
    // Compares whole palettes, so the theme's own accent must resolve to the named one in the soft
    // accent, selection and text on the accent as well.
    EXPECT_EQ(build_palette(kAppearances[i], Accent::Theme), build_palette(kAppearances[i], defaults[i])) << i;
    EXPECT_EQ(default_accent(kAppearances[i]), defaults[i]);
  }
}

TEST(PaletteTest, EveryPairIsReadableAndAccentColorAgrees) {
  for (Appearance appearance : kAppearances) {
    // Accents are cast from 0 to 9, so Accent::Theme is swept together with the named ones.
    for (int a = 0; a < kAccentCount; ++a) {
      const auto accent = static_cast<Accent>(a);
      const Palette p = build_palette(appearance, accent);
      const Color base = p.dark ? p.surface : p.input_background;
      // Ties the table's separate contrast row to the base that build_palette picks, so the two
      // cannot drift apart unnoticed.
      EXPECT_EQ(base, contrast_base(appearance));
      EXPECT_EQ(accent_color(appearance, accent), p.accent);
      for (Color c : {p.text, p.text_secondary, p.accent, p.danger, p.warning, p.success, p.info})
        EXPECT_GE(contrast_ratio(c, base), 4.5f);
      // Swatches are measured against the plain background and with the lower ratio, unlike the
      // text colours above.
      for (Color c : p.swatches) EXPECT_GE(contrast_ratio(c, p.background), 2.8f);
    }
  }
}

TEST(PaletteTest, BackgroundsOfTheSevenThemes) {
  const std::uint32_t backgrounds[] = {0x2E3440, 0x282A36, 0x1E1E2E, 0xEFF1F5, 0x1A1B26, 0x282828, 0xFDF6E3};
  for (std::size_t i = 0; i < std::size(kAppearances); ++i)
    EXPECT_EQ(build_palette(kAppearances[i], Accent::Theme).background, rgb(backgrounds[i]));
}

// Runs in a child process so that no other test has published a palette before it.
TEST(SharedPaletteDeathTest, NordWithCyanBeforeAnyPublish) {
  // The first read must come before the publish, because it checks the initial value. Both results
  // travel in the exit status, as an expectation failing in the child would not be recorded in the
  // parent.
  EXPECT_EXIT(
      {
        const bool fresh = read_palette() == build_palette(Appearance::Nord, Accent::Cyan);
        publish_palette(build_palette(Appearance::Dracula, Accent::Red));
        const bool replaced = read_palette() == build_palette(Appearance::Dracula, Accent::Red);
        std::exit(fresh && replaced ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ThemeNameTest, NamesAndAliasesAreCaseSensitive) {
  const std::pair<const char*, Appearance> known[] = {
      {"nord", Appearance::Nord},
      {"standard", Appearance::Nord},
      {"system", Appearance::Nord},
      {"dracula", Appearance::Dracula},
      {"dark", Appearance::Dracula},
      {"catppuccin_mocha", Appearance::CatppuccinMocha},
      {"catppuccin_latte", Appearance::CatppuccinLatte},
      {"gray", Appearance::CatppuccinLatte},
      {"light", Appearance::CatppuccinLatte},
      {"tokyo_night", Appearance::TokyoNight},
      {"space", Appearance::TokyoNight},
      {"gruvbox_dark", Appearance::GruvboxDark},
      {"solarized_light", Appearance::SolarizedLight},
      {"sepia", Appearance::SolarizedLight},
  };
  for (const auto& [name, theme] : known) {
    const auto decoded = deserialize_theme_name(name);
    ASSERT_TRUE(decoded.ok()) << name;
    EXPECT_EQ(*decoded, theme) << name;
  }
  // Matching is exact: no case folding, no trimming of the trailing space and no prefixes. The
  // error must carry the rejected name unchanged, even when it is empty.
  for (const char* unknown : {"Light", "NORD", "", "nord ", "solarized"})
    EXPECT_EQ(deserialize_theme_name(unknown).error().name, unknown);
}

}  // namespace
}  // namespace planner::workspace

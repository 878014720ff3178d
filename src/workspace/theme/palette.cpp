/*
 * Resolves a theme and an accent into finished colours. Raw colours come from a constant table
 * with a row per role and a column per theme; ensure_contrast then raises the readable ones
 * against the theme's base, and the fills, borders and soft tones are mixed from the results. The
 * order in build_palette matters, since text and accent must be final before anything is mixed
 * from them. The tables are indexed by the enum values, so their order has to follow Appearance
 * and Accent.
 */
#include "workspace/theme/palette.h"

#include <cstddef>
#include <cstdint>

#include "workspace/theme/contrast.h"

namespace planner::workspace {

namespace {

// Rows by role, one column per theme in Appearance order.
enum Row : std::size_t {
  // Repeats the surface colour for dark themes and the crust for light ones. accent_color measures
  // against this row while build_palette picks its base from the other two, so a change to one
  // must be made in both or their accents will differ.
  kContrastBase,
  kBackground,
  kBackgroundAlt,
  kCrust,
  kSurface,
  kText,
  kCyan,
  kBlue,
  kYellow,
  kRed,
  kOrange,
  kGreen,
  kPurple,
  kPink,
  kGray,
  kRowCount
};

constexpr std::uint32_t kThemeTable[kRowCount][kAppearanceCount] = {
    {0x3B4252, 0x343746, 0x313244, 0xDCE0E8, 0x24283B, 0x3C3836, 0xE5DFCB},
    {0x2E3440, 0x282A36, 0x1E1E2E, 0xEFF1F5, 0x1A1B26, 0x282828, 0xFDF6E3},
    {0x272C36, 0x21222C, 0x181825, 0xE6E9EF, 0x16161E, 0x1D2021, 0xEEE8D5},
    {0x222730, 0x191A21, 0x11111B, 0xDCE0E8, 0x13131A, 0x161819, 0xE5DFCB},
    {0x3B4252, 0x343746, 0x313244, 0xF7F8FB, 0x24283B, 0x3C3836, 0xFFFAED},
    {0xECEFF4, 0xF8F8F2, 0xCDD6F4, 0x4C4F69, 0xC0CAF5, 0xEBDBB2, 0x586E75},
    {0x88C0D0, 0x8BE9FD, 0x94E2D5, 0x179299, 0x7DCFFF, 0x8EC07C, 0x2AA198},
    {0x81A1C1, 0x9BA9FF, 0x89B4FA, 0x1E66F5, 0x7AA2F7, 0x83A598, 0x268BD2},
    {0xEBCB8B, 0xF1FA8C, 0xF9E2AF, 0xDF8E1D, 0xE0AF68, 0xFABD2F, 0xB58900},
    {0xBF616A, 0xFF5555, 0xF38BA8, 0xD20F39, 0xF7768E, 0xFB4934, 0xDC322F},
    {0xD08770, 0xFFB86C, 0xFAB387, 0xFE640B, 0xFF9E64, 0xFE8019, 0xCB4B16},
    {0xA3BE8C, 0x50FA7B, 0xA6E3A1, 0x40A02B, 0x9ECE6A, 0xB8BB26, 0x859900},
    {0xB48EAD, 0xBD93F9, 0xCBA6F7, 0x8839EF, 0xBB9AF7, 0xD3869B, 0x6C71C4},
    {0xD4A0B9, 0xFF79C6, 0xF5C2E7, 0xEA76CB, 0xFF9AD5, 0xD5A1B3, 0xD33682},
    {0xD8DEE9, 0xBFBFBF, 0xA6ADC8, 0x6C6F85, 0xA9B1D6, 0xBDAE93, 0x657B83},
};

struct ThemeConstants {
  bool dark;
  Accent accent;
};

constexpr ThemeConstants kThemes[kAppearanceCount] = {
    {true, Accent::Cyan}, {true, Accent::Purple}, {true, Accent::Purple}, {false, Accent::Purple},
    {true, Accent::Blue}, {true, Accent::Orange}, {false, Accent::Blue},
};

constexpr float kReadable = 4.5f;
constexpr float kSwatchReadable = 2.8f;

Color table(Row row, Appearance appearance) { return rgb(kThemeTable[row][static_cast<std::size_t>(appearance)]); }

// Accent k (1 to 9) is table row 5 + k.
Row accent_row(Appearance appearance, Accent accent) {
  // Theme has no colour row of its own, so it is replaced by a named accent before the row is
  // computed.
  if (accent == Accent::Theme) accent = default_accent(appearance);
  return static_cast<Row>(kText + static_cast<std::size_t>(accent));
}

}  // namespace

bool theme_is_dark(Appearance appearance) { return kThemes[static_cast<std::size_t>(appearance)].dark; }

Accent default_accent(Appearance appearance) { return kThemes[static_cast<std::size_t>(appearance)].accent; }

Color contrast_base(Appearance appearance) { return table(kContrastBase, appearance); }

Color raw_accent_color(Appearance appearance, Accent accent) {
  return table(accent_row(appearance, accent), appearance);
}

Color accent_color(Appearance appearance, Accent accent) {
  return ensure_contrast(raw_accent_color(appearance, accent), contrast_base(appearance), kReadable);
}

Palette build_palette(Appearance appearance, Accent accent) {
  const auto row = [appearance](Row r) { return table(r, appearance); };
  Palette p;
  p.dark = theme_is_dark(appearance);
  p.background = row(kBackground);
  p.background_alt = row(kBackgroundAlt);
  p.input_background = row(kCrust);
  p.surface = row(kSurface);
  const Color base = p.dark ? p.surface : p.input_background;
  const auto readable = [base](Color c) { return ensure_contrast(c, base, kReadable); };

  p.text = readable(row(kText));
  p.accent = readable(raw_accent_color(appearance, accent));
  // Mixing starts from the adjusted text. On Nord the red channel goes from 46 towards 236, and 46
  // + 190 * 0.065 = 58.35 rounds to 58.
  p.fill_subtle = mix_color(p.background, p.text, 0.065f);
  p.fill_hover = mix_color(p.background, p.text, 0.12f);
  p.border = mix_color(p.background, p.text, 0.18f);
  // Mixing towards the background lowers the contrast the text had, so the secondary text is
  // raised again; the faint text stays as mixed.
  p.text_secondary = readable(mix_color(p.text, p.background, 0.3f));
  p.text_faint = mix_color(p.text, p.background, 0.43f);
  // Chosen from the adjusted accent, which may be darker or lighter than the table's colour.
  p.on_accent = readable_on(p.accent);
  p.accent_soft = mix_color(p.background, p.accent, p.dark ? 0.2f : 0.14f);
  p.selection = mix_color(p.background, p.accent, 0.3f);
  p.danger = readable(row(kRed));
  p.warning = readable(row(kYellow));
  p.success = readable(row(kGreen));
  p.info = readable(row(kCyan));
  // The order is part of the palette's contract: it must match the one given for
  // Palette::swatches.
  const Row swatch_rows[kSwatchCount] = {kBlue, kGreen, kOrange, kPurple, kCyan, kYellow, kRed};
  for (int i = 0; i < kSwatchCount; ++i)
    p.swatches[static_cast<std::size_t>(i)] = ensure_contrast(row(swatch_rows[i]), p.background, kSwatchReadable);
  return p;
}

}  // namespace planner::workspace

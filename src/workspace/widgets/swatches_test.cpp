/*
 * Runs the pickers and the segment row headlessly and checks the shapes and texts they painted.
 * Except for the accent contrast test, each first runs a frame to learn where things landed, then
 * points or clicks there and looks at the outcome. Positions come from recorded shapes, so the
 * tests depend little on margins. The bodies overwrite the stored result every frame, so a check
 * sees the latest frame only.
 */
#include "workspace/widgets/swatches.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include "model/language.h"
#include "workspace/theme/apply_theme.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/segment_buttons.h"
#include "workspace/widgets/testing/headless_ui.h"

namespace planner::workspace {
namespace {

using testing::HeadlessUi;

class SwatchesTest : public ::testing::Test {
 protected:
  // Sets the theme in force, which is separate from the appearance a test passes to a picker as
  // the current choice.
  void theme(Appearance appearance) { apply_theme(h.gui(), h.state().styles, appearance, Accent::Theme); }
  // The filled rectangles painted inside a rectangle.
  std::vector<PaintedFilledRect> fills_in(const Rect& area) {
    // Both corners must lie inside, so a shape that merely overlaps the area, such as part of a
    // neighbouring tile, is not counted.
    std::vector<PaintedFilledRect> out;
    for (const auto& f : h.painted().all<PaintedFilledRect>())
      if (area.contains(f.rect.min) && area.contains(f.rect.max)) out.push_back(f);
    return out;
  }
  std::vector<PaintedRect> outlines_in(const Rect& area) {
    std::vector<PaintedRect> out;
    for (const auto& r : h.painted().all<PaintedRect>())
      if (area.contains(r.rect.min) && area.contains(r.rect.max)) out.push_back(r);
    return out;
  }

  // Wide enough for seven tiles of 128 points, 896 in all, plus their gaps, so they stay in one
  // row and the second tile is to the right of the first.
  HeadlessUi h{{1400, 600}};
  std::optional<Appearance> chosen_theme;
  std::optional<Accent> chosen_accent;
  std::vector<Response> tiles;
};

TEST_F(SwatchesTest, ThemeTileKeepsItsThemeWithTheOutlineOfTheThemeInForce) {
  theme(Appearance::Dracula);
  const auto body = [&](Ui& ui) { chosen_theme = theme_swatches(ui, Appearance::Dracula, Accent::Theme); };
  h.frame(body);
  const AccessEntry* nord = h.state().accessibility.find_label("Nord");
  ASSERT_NE(nord, nullptr);
  EXPECT_FALSE(nord->selected);
  EXPECT_TRUE(h.state().accessibility.find_label("Dracula")->selected);
  // The Nord tile is the first: hover it.
  const Rect tile = Rect::from_min_size(h.painted().all<PaintedFilledRect>()[0].rect.min, kThemeSwatchSize);
  // Only moves the pointer; the hover look appears in the frame run after it.
  h.move_to(tile.center());
  h.frame(body);
  const Palette nord_palette = build_palette(Appearance::Nord, Accent::Theme);
  const Palette dracula = build_palette(Appearance::Dracula, Accent::Theme);
  const auto fills = fills_in(tile);
  // The miniature paints eight filled rectangles, and the indices below follow its painting order:
  // background, side strip, accent bar, two faint bars, then the text bar. A hover fill would make
  // nine.
  ASSERT_EQ(fills.size(), 8u);
  EXPECT_EQ(fills[0].fill, nord_palette.background);
  EXPECT_EQ(fills[1].fill, nord_palette.background_alt);
  EXPECT_EQ(fills[2].fill, nord_palette.accent);
  EXPECT_EQ(fills[5].fill, nord_palette.text);
  // Grown by a point so that an outline lying on the tile's edge is counted, while the next tile's
  // outline still falls outside.
  const auto outline = outlines_in(tile.expand(1));
  ASSERT_EQ(outline.size(), 1u);
  // Nord is the hovered tile, but its outline must come from Dracula, the theme in force.
  EXPECT_EQ(outline[0].stroke, (Stroke{1, mix_color(dracula.text, dracula.background, 0.3f)}));
  const auto captions = h.painted().all<PaintedText>();
  ASSERT_EQ(captions.size(), 7u);
  EXPECT_EQ(captions[0].text, "Nord");
  EXPECT_EQ(captions[0].color, dracula.text);
  EXPECT_EQ(captions[1].color, dracula.accent);  // the selected one
  EXPECT_FLOAT_EQ(captions[0].top_left.y + captions[0].size.y, tile.max.y - 2);
}

// A hovered tile's outline is the text of the theme in force mixed 30% toward its
// background as it stands, even where that mix is too faint to read as text (the muted text
// colour lightens or darkens it; the outline does not).
TEST_F(SwatchesTest, HoveredTileOutlineIsThePlainMixInEveryTheme) {
  // Records whether some theme tells the two colours apart. If the plain mix equalled the muted
  // text colour everywhere, the loop would pass whichever of them the outline used.
  bool some_theme_adjusts_the_mix = false;
  for (const ThemeChoice& in_force : theme_choices()) {
    SCOPED_TRACE(in_force.caption);
    theme(in_force.appearance);
    // Nord is the first tile; Dracula is current, so Nord is neither selected nor focused.
    const auto body = [&](Ui& ui) { chosen_theme = theme_swatches(ui, Appearance::Dracula, Accent::Theme); };
    h.frame(body);
    const Rect tile = Rect::from_min_size(h.painted().all<PaintedFilledRect>()[0].rect.min, kThemeSwatchSize);
    h.move_to(tile.center());
    h.frame(body);
    const Palette palette = build_palette(in_force.appearance, Accent::Theme);
    const Color mix = mix_color(palette.text, palette.background, 0.3f);
    some_theme_adjusts_the_mix = some_theme_adjusts_the_mix || mix != palette.text_secondary;
    const auto outline = outlines_in(tile.expand(1));
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].stroke, (Stroke{1, mix}));
    // Parks the pointer in the far corner, away from the tiles, before the next theme's first
    // frame.
    h.move_to({1390, 590});
  }
  EXPECT_TRUE(some_theme_adjusts_the_mix) << "no theme tells the plain mix from the muted text colour";
}

TEST_F(SwatchesTest, ClickingTheCurrentChoiceChoosesNothing) {
  theme(Appearance::Nord);
  const auto themes = [&](Ui& ui) { chosen_theme = theme_swatches(ui, Appearance::Nord, Accent::Theme); };
  h.frame(themes);
  // A point 10 points inside the first tile, Nord, which is the current choice.
  const Vec2 first = h.painted().all<PaintedFilledRect>()[0].rect.min + Vec2{10, 10};
  h.click(first, themes);
  EXPECT_EQ(chosen_theme, std::nullopt);
  // Lands 148 points from the first tile's left edge. The second tile starts at 128 plus the item
  // gap, so it is hit as long as that gap is under 20.
  h.click(first + Vec2{kThemeSwatchSize.x + 10, 0}, themes);
  EXPECT_EQ(chosen_theme, Appearance::Dracula);

  // A second interface starts without the pointer position and clicks of the first part. It needs
  // no theme applied, because the swatch fills follow the appearance passed to the picker.
  HeadlessUi fresh{{1400, 600}};
  const auto accents = [&](Ui& ui) { chosen_accent = accent_swatches(ui, Appearance::Nord, Accent::Blue); };
  fresh.frame(accents);
  const auto swatch_fills = fresh.painted().all<PaintedFilledRect>();
  // The theme's own choice, then cyan, blue, …: click blue (current), then cyan.
  const auto center_of = [&](Color color) {
    // Finds a swatch by its fill, so the test need not know how the row is laid out. The label for
    // the theme's own accent is neither selected nor hovered here and adds no fill.
    for (const auto& f : swatch_fills)
      if (f.fill == color) return f.rect.center();
    return Vec2{};
  };
  fresh.click(center_of(accent_color(Appearance::Nord, Accent::Blue)), accents);
  EXPECT_EQ(chosen_accent, std::nullopt);
  // The body still passes blue as the current accent, so cyan counts as a new choice.
  fresh.click(center_of(accent_color(Appearance::Nord, Accent::Cyan)), accents);
  EXPECT_EQ(chosen_accent, Accent::Cyan);
}

TEST_F(SwatchesTest, TooLightAccentIsDarkenedAndCheckedByLuminance) {
  theme(Appearance::CatppuccinLatte);
  const Color raw = raw_accent_color(Appearance::CatppuccinLatte, Accent::Yellow);
  const Color shown = accent_color(Appearance::CatppuccinLatte, Accent::Yellow);
  // A precondition: the unadjusted yellow has to miss the ratio of 4.5, or the next check would
  // prove nothing about the adjustment.
  ASSERT_LT(contrast_ratio(raw, rgb(0xDCE0E8)), 4.5f);
  EXPECT_GE(contrast_ratio(shown, rgb(0xDCE0E8)), 4.5f);
  h.frame([&](Ui& ui) { chosen_accent = accent_swatches(ui, Appearance::CatppuccinLatte, Accent::Yellow); });
  // Shows that the loop met the swatch at all; without it, a colour that was never painted would
  // pass unnoticed.
  bool filled = false;
  for (const auto& f : h.painted().all<PaintedFilledRect>()) {
    if (f.fill != shown) continue;
    filled = true;
    // The 34-point swatch less 3 points on each side.
    EXPECT_EQ(f.rect.size(), (Vec2{28, 28}));
    EXPECT_FLOAT_EQ(f.rounding, 4);
  }
  EXPECT_TRUE(filled);
  // Outlines are recorded as rectangles, so the check mark is the only polyline in the picker.
  const auto marks = h.painted().all<PaintedPolyline>();
  ASSERT_EQ(marks.size(), 1u);  // the check of the chosen swatch
  EXPECT_EQ(marks[0].stroke.color, readable_on(shown));
  const AccessEntry* yellow = h.state().accessibility.find_label(accent_label(Accent::Yellow));
  ASSERT_NE(yellow, nullptr);
  EXPECT_TRUE(yellow->selected);
}

TEST_F(SwatchesTest, SegmentsChangeOnlyOnAnotherOption) {
  theme(Appearance::Nord);
  constexpr SegmentOption kOptions[] = {{0, "Month"}, {1, "Week"}, {2, "Day"}};
  std::uint8_t current = 1;
  bool changed = false;
  std::vector<Rect> rects;
  const auto body = [&](Ui& ui) {
    // Three different colours, so a caption's colour alone shows whether its option was drawn as
    // selected.
    changed = segment_buttons(ui, kOptions, current, {rgb(0x111111), rgb(0x222222), rgb(0x333333)});
  };
  h.frame(body);
  const auto texts = h.painted().all<PaintedText>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].color, rgb(0x222222));
  EXPECT_EQ(texts[0].color, rgb(0x333333));
  // Two points inside the caption, and therefore inside its button.
  const Vec2 week = texts[1].top_left + Vec2{2, 2};
  const Vec2 day = texts[2].top_left + Vec2{2, 2};
  // Between the two captions lie the right padding of one button, the 2-point gap and the left
  // padding of the next: 10 + 2 + 10 = 22.
  EXPECT_NEAR(texts[2].top_left.x - (texts[1].top_left.x + texts[1].size.x), 2 + 2 * 10, 0.01f);
  // Week is already current, so the click must neither report a change nor touch the value.
  h.click(week, body);
  EXPECT_FALSE(changed);
  EXPECT_EQ(current, 1);
  h.click(day, body);
  EXPECT_TRUE(changed);
  EXPECT_EQ(current, 2);
  // A frame without a click: the result describes that frame alone and falls back to false, while
  // `current` keeps its new value.
  h.frame(body);
  EXPECT_FALSE(changed);
}

}  // namespace
}  // namespace planner::workspace

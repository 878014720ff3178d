// The bottom bar's button, the workload bar, the focus timer button and short durations.

#include <gtest/gtest.h>

#include <imgui.h>

#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_timer_button.h"
#include "workspace/widgets/mobile_bar_button.h"
#include "workspace/widgets/short_duration.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/workload_bar.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// Covers zero, the last minute before an hour, a whole hour without a minutes part, and hours past
// a day, which are not turned into days: 1500 minutes is 25 hours.
TEST(ShortDuration, HoursAndMinutesInBothLanguages) {
  {
    // The inner block ends the English scope before the Russian one begins, so the two never
    // overlap.
    LanguageScope english(Language::English);
    EXPECT_EQ(format_duration_short(0), "0m");
    EXPECT_EQ(format_duration_short(59), "59m");
    EXPECT_EQ(format_duration_short(60), "1h");
    EXPECT_EQ(format_duration_short(61), "1h 1m");
    EXPECT_EQ(format_duration_short(1500), "25h");
  }
  LanguageScope russian(Language::Russian);
  EXPECT_EQ(format_duration_short(90), "1ч 30м");
  EXPECT_EQ(format_duration_short(45), "45м");
}

// The caption gets the button's width less 6 points, so 80 leaves 74. At 6.9 only 0.9 would
// remain, and at 3 or 0 the result would be negative; all three are raised to 1.
TEST(MobileBarButton, CaptionRoomNeverBelowOnePoint) {
  EXPECT_FLOAT_EQ(mobile_bar_caption_width(6.9f), 1);
  EXPECT_FLOAT_EQ(mobile_bar_caption_width(3), 1);
  EXPECT_FLOAT_EQ(mobile_bar_caption_width(0), 1);
  EXPECT_FLOAT_EQ(mobile_bar_caption_width(80), 74);
}

TEST(MobileBarButton, ColoursByTheFirstRuleThatApplies) {
  const Palette p = build_palette(Appearance::Nord, Accent::Theme);
  struct Case {
    bool enabled, add, selected, hot;
    MobileBarColors expected;
  };
  // The rows follow the precedence: disabled beats everything, then add, selected and hot. Each
  // row sets flags of lower rank as well where it can, so a swapped order of the rules would fail
  // here.
  const Case cases[] = {
      {false, false, true, true, {kTransparent, p.text_faint}},
      {false, true, false, false, {kTransparent, p.text_faint}},
      {true, true, true, true, {p.accent, p.on_accent}},
      {true, false, true, true, {p.accent_soft, p.accent}},
      {true, false, false, true, {p.fill_subtle, p.text}},
      {true, false, false, false, {kTransparent, p.text_secondary}},
  };
  for (const Case& c : cases) {
    const MobileBarColors got = mobile_bar_colors(p, c.enabled, c.add, c.selected, c.hot);
    EXPECT_EQ(got.fill, c.expected.fill);
    EXPECT_EQ(got.foreground, c.expected.foreground);
  }
}

TEST(MobileBarButton, DisabledSelectedButtonIsFaintAndTheAddButtonHasNoCaption) {
  WidgetFrames h;
  h.record(true);
  const Palette p = read_palette();
  bool clicked = false;
  // Builds a frame body for one icon and disabled state. The button is always passed as selected,
  // so the faint colour below shows that disabled wins over selected.
  const auto button = [&](Icon icon, bool disabled) {
    return [&clicked, icon, disabled](GuiContext&, Ui& ui) {
      ImGui::BeginDisabled(disabled);
      clicked = mobile_bar_button(ui, 80, icon, "Today", true);
      ImGui::EndDisabled();
    };
  };
  h.frame(button(Icon::Today, true));
  const auto texts = h.painted().all<PaintedText>();
  // Exactly one text is painted, the caption, so its colour can be checked by index.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].color, p.text_faint);
  for (const PaintedPolyline& line : h.painted().all<PaintedPolyline>()) EXPECT_EQ(line.stroke.color, p.text_faint);
  // The point lies within the 80-point button; the same point does click the enabled add button
  // below, so the missing click here is due to the disabled state.
  h.click({40, 40}, button(Icon::Today, true));
  EXPECT_FALSE(clicked);

  h.frame(button(Icon::Add, false));
  // The caption "Today" is still passed in, yet the add button paints no text.
  EXPECT_TRUE(h.painted().all<PaintedText>().empty());
  h.click({40, 40}, button(Icon::Add, false));
  EXPECT_TRUE(clicked);
}

TEST(WorkloadBar, FractionsAndColours) {
  // The fraction is planned over available, capped at 1: 90 of 60 gives 1, not 1.5.
  EXPECT_FLOAT_EQ(workload_fraction(90, 60), 1);
  EXPECT_FLOAT_EQ(workload_fraction(30, 60), 0.5f);
  EXPECT_FLOAT_EQ(workload_fraction(60, 60), 1);
  // With nothing available, any planned time fills the bar instead of dividing by zero.
  EXPECT_FLOAT_EQ(workload_fraction(5, 0), 1);
  EXPECT_FLOAT_EQ(workload_fraction(0, 60), 0);

  LanguageScope english(Language::English);
  WidgetFrames h;
  h.record(true);
  const Palette p = read_palette();
  struct Case {
    std::uint64_t planned, available;
    const char* text;
    float fraction;
    Color fill;
  };
  // The warning colour needs planned time above the available: 90 of 60 warns, while exactly 60 of
  // 60 fills the bar and keeps the accent.
  const Case cases[] = {
      {90, 60, "1h 30m of 1h", 1, p.warning}, {30, 60, "30m of 1h", 0.5f, p.accent}, {60, 60, "1h of 1h", 1, p.accent}};
  for (const Case& c : cases) {
    h.frame([&](GuiContext&, Ui& ui) { workload_bar(ui, c.planned, c.available); });
    const auto rects = h.painted().all<PaintedFilledRect>();
    // The track is painted first and the filled part over it, so index 0 is the track and index 1
    // the fill.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].fill, p.border);
    EXPECT_FLOAT_EQ(rects[0].rect.height(), 4);
    EXPECT_EQ(rects[1].fill, c.fill);
    // The fill is measured against the painted track, so the check holds whatever width the region
    // has.
    EXPECT_FLOAT_EQ(rects[1].rect.width(), rects[0].rect.width() * c.fraction);
    bool found = false;
    for (const PaintedText& t : h.painted().all<PaintedText>()) found |= t.text == c.text;
    EXPECT_TRUE(found) << c.text;
  }
  h.frame([&](GuiContext&, Ui& ui) { workload_bar(ui, 0, 60); });
  EXPECT_EQ(h.painted().all<PaintedFilledRect>().size(), 1u);  // the track only
}

TEST(FocusTimerButton, StoppedCircleIsMutedUntilHovered) {
  LanguageScope english(Language::English);
  WidgetFrames h;
  h.record(true);
  const Palette p = read_palette();
  bool running = false;
  Response last;
  // Captures by reference, so setting `running` later changes what the next frame draws, and
  // `last` holds the newest response.
  const FrameBody body = [&](GuiContext&, Ui& ui) { last = focus_timer_button(ui, running, 40); };
  const auto circle = [&] { return h.painted().all<PaintedDisc>().at(0).fill; };
  h.frame(body);
  EXPECT_EQ(circle(), mix_color(p.surface, p.text, 0.14f));
  EXPECT_EQ(h.painted().all<PaintedPolygon>().at(0).fill, p.text_secondary);  // the play glyph
  // The button must have been laid out once before this, as its rectangle from the previous frame
  // gives the point to hover.
  h.move_to(last.rect.center(), body);
  EXPECT_EQ(circle(), p.fill_hover);
  EXPECT_EQ(last.hover_text, "Start focus timer");
  running = true;
  // The pointer is moved off the button first, so the hover fill seen next can only come from the
  // running state.
  h.move_to({500, 500}, body);
  EXPECT_EQ(circle(), p.fill_hover);
  EXPECT_EQ(h.painted().all<PaintedPolyline>().size(), 2u);  // the pause glyph
}

}  // namespace
}  // namespace planner::workspace

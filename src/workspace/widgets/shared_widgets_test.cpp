// Empty states, disclosure rows, badges, edge autoscroll and the focused field's reveal.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <utility>
#include <vector>

#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/badge.h"
#include "workspace/widgets/disclosure_row.h"
#include "workspace/widgets/empty_state.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/edge_autoscroll.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text/reveal_focused_input.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// The first painted text that matches exactly. It is returned as a copy, so a test can keep it and
// compare it with what a later frame paints. A text wrapped into several rows is not found by its
// whole string.
std::optional<PaintedText> text_of(const RecordingPainter& painted, std::string_view text) {
  for (const PaintedText& t : painted.all<PaintedText>())
    if (t.text == text) return t;
  return std::nullopt;
}

// 18% of 100 is 18 and is expected to be raised to 24; 400 gives 72 unchanged; 1000 would give 180
// and is expected to stop at 120.
TEST(EmptyState, TopSpaceIsEighteenPercentWithinItsBounds) {
  EXPECT_FLOAT_EQ(empty_state_top_space(100), 24);
  EXPECT_FLOAT_EQ(empty_state_top_space(400), 72);
  EXPECT_FLOAT_EQ(empty_state_top_space(1000), 120);
  EXPECT_FLOAT_EQ(empty_state_top_space(301), 54.1875f);  // 54.18 to the nearest 1/32
}

TEST(EmptyState, NoSubtitleLeavesNoSpaceUnderTheTitle) {
  WidgetFrames h;
  h.record(true);
  for (const std::string subtitle : {"", "Type to search"}) {
    Rect block;
    h.frame([&](GuiContext&, Ui& ui) {
      empty_state_content(ui, {kWhite, kBlack, kWhite}, Icon::Search, "Nothing here", subtitle);
      // Dear ImGui reports the rectangle of the last submitted item, so this is read directly
      // after the content, which has to register its whole block as one item.
      block = {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
               {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}};
    });
    const auto title = text_of(h.painted(), "Nothing here");
    ASSERT_TRUE(title.has_value());
    EXPECT_FLOAT_EQ(title->top_left.y, block.min.y + 56 + 10);
    if (subtitle.empty()) {
      // The block has to end exactly at the title's bottom, without the 2-point gap that otherwise
      // precedes a subtitle.
      EXPECT_FLOAT_EQ(block.max.y, title->top_left.y + title->size.y);
      EXPECT_EQ(h.painted().all<PaintedText>().size(), 1u);
    } else {
      const auto below = text_of(h.painted(), subtitle);
      ASSERT_TRUE(below.has_value());
      EXPECT_FLOAT_EQ(below->top_left.y, title->top_left.y + title->size.y + 2);
      EXPECT_EQ(below->color, kBlack);  // the icon's colour
    }
  }
}

// In a narrow region a long title and subtitle wrap at spaces into rows each centred in the
// region, the whole text shown without "…", the subtitle under the title's last row.
TEST(EmptyState, LongTextsWrapIntoCentredRows) {
  // 240 points is narrow enough that both texts need two rows or more, which the size checks below
  // confirm before the rows are examined.
  WidgetFrames h({240, 600});
  h.record(true);
  const std::string title = "Nothing is planned for this day yet";
  const std::string subtitle = "Add a task with the button above or drag one here from another day";
  float middle = 0;
  float right = 0;
  h.frame([&](GuiContext&, Ui& ui) {
    // Taken before the content is laid out, since that moves the cursor.
    middle = ui.cursor().x + ui.available_width() / 2;
    right = ui.cursor().x + ui.available_width();
    empty_state_content(ui, {kWhite, kBlack, kWhite}, Icon::Search, title, subtitle);
  });
  std::vector<PaintedText> title_rows;
  std::vector<PaintedText> subtitle_rows;
  // Rows are sorted by colour alone: the title is painted white and the subtitle black. The
  // colours passed in above must therefore stay different.
  for (const PaintedText& t : h.painted().all<PaintedText>())
    (t.color == kWhite ? title_rows : subtitle_rows).push_back(t);
  ASSERT_GE(title_rows.size(), 2u);
  ASSERT_GE(subtitle_rows.size(), 2u);
  // A space at a line break may or may not be kept in a row, so spaces are left out of the
  // comparison. Equality then still shows that no other character was lost, repeated or moved.
  const auto without_spaces = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  for (const auto& [rows, text] : {std::pair{&title_rows, &title}, std::pair{&subtitle_rows, &subtitle}}) {
    std::string joined;
    for (const PaintedText& row : *rows) {
      SCOPED_TRACE(row.text);
      EXPECT_EQ(row.text.find("\u2026"), std::string::npos);
      EXPECT_NEAR(row.top_left.x + row.size.x / 2, middle, 1);
      EXPECT_LE(row.top_left.x + row.size.x, right + 0.5f);
      joined += row.text;
    }
    EXPECT_EQ(without_spaces(joined), without_spaces(*text));
  }
  const PaintedText& last_title_row = title_rows.back();
  // The same 2-point gap as under a title of one row, here measured from the last of several.
  EXPECT_NEAR(subtitle_rows.front().top_left.y, last_title_row.top_left.y + last_title_row.size.y + 2, 0.01f);
}

// Runs a single row over several frames. `row` returns a body that holds its arguments by value,
// so one body can be replayed for the rest, hover and click steps, and each run leaves its
// response in `last`.
class DisclosureRowTest : public ::testing::Test {
 protected:
  FrameBody row(Disclosure disclosure, std::optional<std::uint64_t> count, bool offer_add) {
    return [=, this](GuiContext&, Ui& ui) {
      last = section_disclosure_row(ui, "Projects", count, disclosure, kWhite, offer_add);
    };
  }
  WidgetFrames h;
  Response last;
};

// With nothing to expand and nothing to add, the row is plain text: hovering paints no fill and a
// click is not reported.
TEST_F(DisclosureRowTest, WithoutChevronOrAddOfferItIsNotClickable) {
  h.record(true);
  const FrameBody body = row(Disclosure::None, std::nullopt, false);
  h.frame(body);
  EXPECT_EQ(last.rect.height(), 34);
  // The move is given the body as well, so the painting checked next comes from a frame with the
  // pointer over the row.
  h.move_to(last.rect.center(), body);
  EXPECT_TRUE(h.painted().all<PaintedFilledRect>().empty());  // no hover fill
  EXPECT_EQ(text_of(h.painted(), "Projects")->top_left.x, last.rect.min.x + 6);
  EXPECT_EQ(h.state().accessibility.find_label("Projects"), nullptr);  // not announced as a button
  h.click(last.rect.center(), body);
  EXPECT_FALSE(last.clicked);
  EXPECT_EQ(h.painted().all<PaintedText>().size(), 1u);  // no count drawn
}

TEST_F(DisclosureRowTest, ChevronMovesTheTitleAndMakesItAButton) {
  h.record(true);
  const FrameBody body = row(Disclosure::Collapsed, std::nullopt, false);
  h.frame(body);
  // The title starts at 24 instead of the 6 of a row without a chevron, so 18 points are set aside
  // for it.
  EXPECT_EQ(text_of(h.painted(), "Projects")->top_left.x, last.rect.min.x + 24);
  ASSERT_NE(h.state().accessibility.find_label("Projects"), nullptr);
  EXPECT_EQ(h.state().accessibility.find_label("Projects")->role, AccessRole::Button);
  h.move_to(last.rect.center(), body);
  // Exactly one fill: the hover background is the only filled rectangle in the row.
  ASSERT_EQ(h.painted().all<PaintedFilledRect>().size(), 1u);
  EXPECT_EQ(h.painted().all<PaintedFilledRect>()[0].fill, read_palette().fill_subtle);
  h.click(last.rect.center(), body);
  EXPECT_TRUE(last.clicked);
}

TEST_F(DisclosureRowTest, CountMovesLeftOfTheAddIconWhileHovered) {
  h.record(true);
  // A count of 0 is still a count and is drawn, unlike the missing count of the tests above.
  const FrameBody body = row(Disclosure::Expanded, 0, true);
  h.frame(body);
  const auto resting = text_of(h.painted(), "0");
  ASSERT_TRUE(resting.has_value());
  // At rest the number is right-aligned and ends 8 points before the row's edge.
  EXPECT_FLOAT_EQ(resting->top_left.x + resting->size.x, last.rect.max.x - 8);
  EXPECT_EQ(resting->color, read_palette().text_faint);
  h.move_to(last.rect.center(), body);
  const auto hovered = text_of(h.painted(), "0");
  // Both runs hold the same text and so the same width, which makes comparing their left edges
  // enough to measure the 22-point shift.
  EXPECT_FLOAT_EQ(resting->top_left.x - hovered->top_left.x, 22);
}

TEST(Badge, TintFollowsThePalettesDarkness) {
  Palette dark = build_palette(Appearance::Nord, Accent::Theme);
  Palette light = build_palette(Appearance::CatppuccinLatte, Accent::Theme);
  const Color red{200, 40, 40, 255};
  // Recomputes the tint independently of the widget code: each channel goes the fraction `t` of
  // the way from the background to the colour and is rounded. From 40 to 200 at 0.20 this gives
  // 72.
  const auto expect_tint = [&](const Palette& p, float t) {
    const Color tint = badge_tint(red, p);
    const auto channel = [t](std::uint8_t b, std::uint8_t c) {
      // The subtraction is done in int, so a colour darker than the background gives a negative
      // step: 240 toward 40 at 0.13 gives 214.
      return static_cast<std::uint8_t>(std::lround(b + (c - b) * static_cast<double>(t)));
    };
    EXPECT_EQ(tint, (Color{channel(p.background.r, red.r), channel(p.background.g, red.g),
                           channel(p.background.b, red.b), 255}));
  };
  expect_tint(dark, 0.20f);
  expect_tint(light, 0.13f);
  // Mixing a colour with itself changes nothing, whatever the fraction.
  EXPECT_EQ(badge_tint(dark.background, dark), dark.background);
}

TEST(Badge, UntintedKeepsItsSizeWithoutAFill) {
  WidgetFrames h;
  h.record(true);
  // Both variants are held to the same size and text position, so switching the tint cannot shift
  // the widgets beside a badge; only the fill count may differ.
  for (const bool tinted : {false, true}) {
    Response badge;
    h.frame([&](GuiContext&, Ui& ui) { badge = tinted_badge(ui, "Event", kWhite, tinted); });
    const auto text = text_of(h.painted(), "Event");
    ASSERT_TRUE(text.has_value());
    EXPECT_FLOAT_EQ(badge.rect.width(), text->size.x + 12);
    EXPECT_FLOAT_EQ(badge.rect.height(), 20);
    EXPECT_FLOAT_EQ(text->top_left.x, badge.rect.min.x + 6);
    EXPECT_EQ(h.painted().all<PaintedFilledRect>().size(), tinted ? 1u : 0u);
  }
}

// The expected speed is 18 points per second for each point the pointer has come into the 25-point
// band at an edge. At y = 110, 10 points below the top, that is 15 * 18 / 60 = 4.5 points in this
// frame. The sign is positive at the top and negative at the bottom, and at 125 the band has just
// ended.
TEST(EdgeAutoscroll, SpeedGrowsTowardTheEdges) {
  const Rect clip{{0, 100}, {300, 400}};
  const float dt = 1.0f / 60;
  EXPECT_FLOAT_EQ(edge_autoscroll_delta(clip, Vec2{10, 100}, dt), 25 * 18 * dt);   // on the top edge
  EXPECT_FLOAT_EQ(edge_autoscroll_delta(clip, Vec2{10, 400}, dt), -25 * 18 * dt);  // on the bottom edge
  EXPECT_FLOAT_EQ(edge_autoscroll_delta(clip, Vec2{10, 110}, dt), 15 * 18 * dt);
  EXPECT_FLOAT_EQ(edge_autoscroll_delta(clip, Vec2{10, 125}, dt), 0);
  EXPECT_FLOAT_EQ(edge_autoscroll_delta(clip, Vec2{10, 250}, dt), 0);
  EXPECT_FLOAT_EQ(edge_autoscroll_delta(clip, Vec2{10, 99}, dt), 0);  // outside
  EXPECT_FLOAT_EQ(edge_autoscroll_delta(clip, std::nullopt, dt), 0);
  // A clip under 50 points high sees both edges; they partly cancel.
  EXPECT_FLOAT_EQ(edge_autoscroll_delta({{0, 0}, {10, 40}}, Vec2{5, 10}, 1), (15 - 0) * 18.0f);
}

TEST(EdgeAutoscroll, ScrollsTheRegionAndAsksForAnotherFrame) {
  WidgetFrames h{{400, 300}};
  float scroll = 0;
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    // Puts the scroll back to 200 in each setup frame, so movement caused while the pointer is
    // being placed does not add up. The rows take at least 40 * 30 = 1200 points, far more than
    // the 300-point region, so there is room to scroll.
    ImGui::SetScrollY(ImGui::GetCurrentWindow(), 200);
    for (int i = 0; i < 40; ++i) ui.allocate({100, 30}, Sense::Hover);
    drag_edge_autoscroll(ui, context);
  };
  h.frame(body);
  h.move_to({50, 12}, body);
  RepaintState& repaint = *h.context().repaint_handle().state();
  // Takes out what the setup frames had scheduled within the next hour, so that a due time found
  // below comes from the measured frame.
  repaint.take_due(Clock::now() + std::chrono::hours(1));
  // The same rows without the reset to 200, which would compete with the scroll being measured.
  h.frame([&](GuiContext& context, Ui& ui) {
    for (int i = 0; i < 40; ++i) ui.allocate({100, 30}, Sense::Hover);
    drag_edge_autoscroll(ui, context);
  });
  EXPECT_TRUE(repaint.next_due().has_value());
  // Dear ImGui applies a requested scroll when the window begins its next frame, so the result is
  // read one frame later. Going toward the top makes it smaller.
  h.frame([&](GuiContext&, Ui&) { scroll = ImGui::GetScrollY(); });
  EXPECT_LT(scroll, 200);
}

// A tall list with a text field near its end, in the root region.
class RevealTest : public ::testing::Test {
 protected:
  // Twelve rows of 30 points put the field at least 360 points down: outside a region 300 high,
  // but inside one of 520 or more. When a frame runs the body twice, `field` and `scroll` keep the
  // values of the last pass.
  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) {
      for (int i = 0; i < 12; ++i) ui.allocate({200, 30}, Sense::Hover);
      ImGui::InputText("##field", text, sizeof text);
      field = {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
               {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}};
      reveal_focused_input(ui, context);
      scroll = ImGui::GetScrollY();
    };
  }
  // Clicks into the field so that it has keyboard focus.
  void focus_field(const FrameBody& frame) {
    // The first frame is needed only to learn where the field is, since the click aims at the
    // rectangle it records.
    h.frame(frame);
    h.click(field.center(), frame);
    h.frame(frame);
    // The two ids would also be equal with nothing focused, both being 0, so the next check rules
    // that out.
    ASSERT_EQ(GImGui->NavId, GImGui->ActiveId);
    ASSERT_NE(GImGui->ActiveId, 0u);
  }
  // A discard among the last commands means that the frame's first pass was thrown away and the
  // body run again.
  bool discarded() { return h.driver().last_commands().discard.has_value(); }

  WidgetFrames h{{400, 600}};
  char text[32] = "";
  Rect field;
  float scroll = 0;
};

TEST_F(RevealTest, ShrinkingOverTheFocusedFieldScrollsItIntoViewInASecondPass) {
  const FrameBody frame = body();
  focus_field(frame);
  // Leaves the field below the bottom edge while it still has focus, which is the case that must
  // trigger the reveal.
  h.resize({400, 300});
  h.frame(frame);
  EXPECT_TRUE(discarded());
  EXPECT_EQ(*h.driver().last_commands().discard, "reveal focused input above the keyboard");
  EXPECT_GT(scroll, 0);  // the second pass is already scrolled
  EXPECT_LE(field.max.y, 300);
  // At an unchanged size nothing is left to reveal, so the discard must not repeat from frame to
  // frame.
  h.frame(frame);
  EXPECT_FALSE(discarded());
}

// A change of size alone is not enough: neither growing nor a shrink that leaves the field visible
// may scroll or cost a second pass.
TEST_F(RevealTest, GrowingNeverScrollsAndAVisibleFieldDiscardsNothing) {
  const FrameBody frame = body();
  focus_field(frame);
  h.resize({400, 700});
  h.frame(frame);
  EXPECT_FALSE(discarded());
  EXPECT_EQ(scroll, 0);
  h.resize({400, 520});  // smaller, the field still fully visible
  h.frame(frame);
  EXPECT_FALSE(discarded());
  EXPECT_EQ(scroll, 0);
}

// The same shrink from 600 to 300 as in the first test, but without the click, so focus is the
// only difference.
TEST_F(RevealTest, WithoutFocusNothingHappens) {
  const FrameBody frame = body();
  h.frame(frame);
  h.resize({400, 300});
  h.frame(frame);
  EXPECT_FALSE(discarded());
  EXPECT_EQ(scroll, 0);
}

}  // namespace
}  // namespace planner::workspace

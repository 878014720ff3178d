/*
 * Draws icon buttons in headless frames and checks size, label placement, colours, accessibility
 * entries and identifiers against what was painted. The fixture's button helper returns a frame
 * body that stores its Response in last, so a frame must run before last is read. Later checks
 * compare the recorded shapes with that rectangle.
 */
#include "workspace/widgets/icon_button.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/testing/headless_ui.h"

namespace planner::workspace {
namespace {

using testing::HeadlessUi;

class IconButtonTest : public ::testing::Test {
 protected:
  // Drawing reads the published palette, so it must be in place before the first frame.
  void SetUp() override { publish_palette(palette); }

  // Draws one button and keeps its response.
  std::function<void(Ui&)> button(Icon icon, bool selected, float size, const char* label = nullptr) {
    // The arguments are copied because the body runs after this function has returned, and may run
    // in several frames; last is reached through the fixture.
    return [=, this](Ui& ui) {
      last = label ? icon_button(ui, icon, "Tip", selected, size, label) : icon_button(ui, icon, "Tip", selected, size);
    };
  }
  std::function<void(Ui&)> disabled(std::function<void(Ui&)> inner) {
    return [inner](Ui& ui) {
      ImGui::BeginDisabled();
      inner(ui);
      ImGui::EndDisabled();
    };
  }
  // The button's place is known only after a frame has drawn it, so the first frame finds the
  // rectangle and the second sees the pointer inside it.
  void hover(HeadlessUi& h, const std::function<void(Ui&)>& body) {
    h.frame(body);
    h.move_to(last.rect.center());
    h.frame(body);
  }

  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  Response last;
};

TEST_F(IconButtonTest, IconIsSixteenInThirtyAndAtMostTwentyTwo) {
  EXPECT_FLOAT_EQ(icon_size_in_button(30), 16);
  EXPECT_FLOAT_EQ(icon_size_in_button(44), 22);
  HeadlessUi h;
  h.frame(button(Icon::Add, false, 44));
  EXPECT_EQ(last.rect.size(), (Vec2{44, 44}));
  const auto lines = h.painted().all<PaintedPolyline>();
  ASSERT_EQ(lines.size(), 2u);
  // Add's vertical line is 12 grid units long: 16.5 points at 22.
  EXPECT_FLOAT_EQ(lines[0].points[1].y - lines[0].points[0].y, 12 * 22.0f / 16);
  // Half of the 44-point side: the icon is centred in the square.
  EXPECT_FLOAT_EQ(lines[0].points[0].x, last.rect.min.x + 22);
}

TEST_F(IconButtonTest, LongLabelIsCutToOneRowAndTheButtonGrows) {
  HeadlessUi h;
  h.frame(button(Icon::Inbox, false, 30, "A project name that is much too long to fit beside the icon"));
  const auto texts = h.painted().all<PaintedText>();
  ASSERT_EQ(texts.size(), 1u);
  const PaintedText& text = texts[0];
  EXPECT_TRUE(text.text.ends_with("\u2026")) << text.text;
  EXPECT_LE(text.size.x, 112);
  // The lower bound shows that the text is cut near the limit of 112, not far too early.
  EXPECT_GT(text.size.x, 90);
  EXPECT_FLOAT_EQ(text.top_left.x, last.rect.min.x + 30 - 4);
  // The button is 30 + 4 + the text's width, and the text starts at 26, so 8 points remain.
  EXPECT_FLOAT_EQ(last.rect.max.x, text.top_left.x + text.size.x + 8);
  EXPECT_FLOAT_EQ(text.top_left.y + text.size.y / 2, last.rect.center().y);
}

TEST_F(IconButtonTest, TooltipIsTheAccessibleLabel) {
  HeadlessUi h;
  h.frame(button(Icon::Search, false, 30));
  const AccessEntry* entry = h.state().accessibility.find(last.id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->role, AccessRole::Button);
  EXPECT_EQ(entry->label, "Tip");
  EXPECT_EQ(last.hover_text, "Tip");
}

TEST_F(IconButtonTest, StateDecidesFillAndIconColour) {
  struct Case {
    bool selected, hovered, enabled;
    std::optional<Color> fill;
    Color icon;
  };
  // The last row shows that disabling changes the icon's colour but not the selected fill.
  const Case cases[] = {
      {false, false, true, std::nullopt, palette.text_secondary},
      {false, true, true, palette.fill_subtle, palette.text},
      {true, false, true, palette.accent_soft, palette.accent},
      {true, true, true, palette.accent_soft, palette.accent},
      {false, false, false, std::nullopt, palette.text_faint},
      {true, false, false, palette.accent_soft, palette.text_faint},
  };
  for (const Case& c : cases) {
    // A fresh interface for each case keeps the pointer position of one from reaching the next.
    HeadlessUi h;
    auto body = button(Icon::Add, c.selected, 30);
    if (!c.enabled) body = disabled(body);
    if (c.hovered)
      hover(h, body);
    else
      h.frame(body);
    // Confirms that the intended state was reached before its colours are judged.
    ASSERT_EQ(last.hovered, c.hovered);
    const auto fills = h.painted().all<PaintedFilledRect>();
    if (c.fill) {
      ASSERT_EQ(fills.size(), 1u);
      EXPECT_EQ(fills[0].fill, *c.fill);
      EXPECT_EQ(fills[0].rect, last.rect);
      EXPECT_FLOAT_EQ(fills[0].rounding, 6);
    } else {
      EXPECT_TRUE(fills.empty());
    }
    // Add consists of two lines, so the polylines cover the whole icon.
    for (const auto& line : h.painted().all<PaintedPolyline>()) EXPECT_EQ(line.stroke.color, c.icon);
  }
}

TEST_F(IconButtonTest, IdentifiersFollowCallOrderWithoutLabels) {
  HeadlessUi h;
  Response a, b, again_a;
  h.frame([&](Ui& ui) {
    a = icon_button(ui, Icon::More, "");
    b = icon_button(ui, Icon::More, "");
  });
  // Draws only the first button again: its identifier must match although the frame now holds
  // fewer widgets. Since icon and tooltip are the same for both buttons, only call order can tell
  // a from b.
  h.frame([&](Ui& ui) { again_a = icon_button(ui, Icon::More, ""); });
  EXPECT_NE(a.id, b.id);
  EXPECT_EQ(a.id, again_a.id);
}

}  // namespace
}  // namespace planner::workspace

/*
 * Drives the pickers through drawn frames and simulated clicks, then compares what reached the
 * owner with what the window shows. Click targets come from the texts recorded in the last frame,
 * so a test draws a picker once before clicking it and again after a list opens. Submissions are
 * counted as the confirmed marker's advance since start_counting, which has to run before the
 * action under test.
 */
#include "workspace/settings/appearance_pickers.h"

#include <gtest/gtest.h>

#include "model/language.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/theme/apply_theme.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;

// The pickers of a window connected to a real owner: every submission advances the
// confirmed marker by one.
class AppearancePickersTest : public ConnectedAppTest {
 protected:
  // The base set-up comes first because the theme is applied to the app it prepares. The painter
  // override sends the drawing to the recorder that painted_text searches.
  void SetUp() override {
    ConnectedAppTest::SetUp();
    apply_theme(frames.context(), app.ui.styles, Appearance::Nord, Accent::Theme);
    app.ui.painter_override = &recording;
  }
  void draw(const FrameBody& body, MouseState mouse = {}) {
    frames.set_mouse(mouse);
    frames.frame([&](GuiContext& context) {
      // Cleared inside the frame, so the recorder holds one frame's drawing and no stale
      // positions.
      recording.clear();
      testing::with_root_region(context, app.ui, body);
    });
  }
  // A click: one frame with the button down at the point, one with it up.
  void click(Vec2 at, const FrameBody& body) {
    draw(body, {at.x, at.y, true});
    draw(body, {at.x, at.y, false});
  }
  std::uint64_t saves() const { return app.link->confirmed.marker.sequence - first_sequence; }
  const AccessEntry* entry(std::string_view label) const { return app.ui.accessibility.find_label(label); }
  // Where the last frame painted the text (its last drawing when `last`, else its first).
  Rect painted_text(std::string_view text, bool last = false) const {
    std::optional<Rect> found;
    for (const PaintedText& t : recording.all<PaintedText>())
      if (t.text == text && (last || !found)) found = Rect{t.top_left, t.top_left + t.size};
    EXPECT_TRUE(found.has_value()) << text;
    // A missing text fails the test but still yields an empty rectangle, so the later steps run
    // on.
    return found.value_or(Rect{});
  }

  void start_counting() { first_sequence = app.link->confirmed.marker.sequence; }
  std::uint64_t first_sequence = 0;
  RecordingPainter recording;
  // Labels are searched by their English text, so the language is fixed for the whole test.
  LanguageScope english{Language::English};
};

TEST_F(AppearancePickersTest, ScaleOutsideTheRangeIsClampedAndSubmittedOnce) {
  start_counting();
  set_confirmed_aside(app);
  // Written straight into the model, as the list offers no value below 80.
  app.model.interface_scale = 75;
  const FrameBody picker = [&](GuiContext&, Ui& ui) { interface_size_picker(ui, "Interface size", "", edits); };
  draw(picker);
  EXPECT_NE(entry("75%"), nullptr);  // the frame that clamps still shows the old value
  EXPECT_EQ(saves(), 1u);
  EXPECT_EQ(confirmed_plan(app).interface_scale, 80);
  EXPECT_EQ(app.model.interface_scale, 80);
  EXPECT_FALSE(app.undo != nullptr);
  // The second frame starts from 80, which clamping leaves alone, so the count stays at one.
  draw(picker);
  EXPECT_NE(entry("80%"), nullptr);
  EXPECT_EQ(saves(), 1u);
}

TEST_F(AppearancePickersTest, InRangeScaleIsNotSubmittedAgain) {
  set_confirmed_aside(app);
  // 130 is the upper bound itself and belongs to the range.
  app.model.interface_scale = 130;
  start_counting();
  const FrameBody picker = [&](GuiContext&, Ui& ui) { interface_size_picker(ui, "Interface size", "", edits); };
  draw(picker);
  draw(picker);
  EXPECT_NE(entry("130%"), nullptr);
  EXPECT_EQ(saves(), 0u);
}

TEST_F(AppearancePickersTest, ChoosingAScaleFromTheListSubmitsIt) {
  start_counting();
  const FrameBody picker = [&](GuiContext&, Ui& ui) { interface_size_picker(ui, "Interface size", "", edits); };
  draw(picker);
  click(painted_text("100%").center(), picker);
  ASSERT_NE(app.ui.open_popup, 0u);
  // The list's entries have to be painted before one can be located, hence a draw between the
  // opening click and the choosing one.
  draw(picker);
  click(painted_text("120%").center(), picker);
  EXPECT_EQ(app.ui.open_popup, 0u);  // choosing closes the list
  EXPECT_EQ(saves(), 1u);
  EXPECT_EQ(confirmed_plan(app).interface_scale, 120);
}

TEST_F(AppearancePickersTest, TheCurrentFontSubmitsNothingAnotherFontOnce) {
  start_counting();
  const FrameBody picker = [&](GuiContext&, Ui& ui) { interface_font_picker(ui, "Interface font", "", edits); };
  const std::string current = interface_font_label(app.model.interface_font);
  const std::string serif = interface_font_label(InterfaceFont::LiberationSerif);
  draw(picker);
  click(painted_text(current).center(), picker);
  // Both the control and the open list now paint this label, so taking the first match would click
  // the control again instead of an entry.
  draw(picker);
  // The list shows the current font as its last entry drawn with that label.
  click(painted_text(current, true).center(), picker);
  EXPECT_EQ(app.ui.open_popup, 0u);
  EXPECT_EQ(saves(), 0u);

  click(painted_text(current).center(), picker);
  draw(picker);
  click(painted_text(serif).center(), picker);
  draw(picker);
  EXPECT_EQ(saves(), 1u);
  EXPECT_EQ(confirmed_plan(app).interface_font, InterfaceFont::LiberationSerif);
  EXPECT_FALSE(app.undo != nullptr);
}

TEST_F(AppearancePickersTest, ThemeTileSubmitsOnlyAnotherTheme) {
  start_counting();
  const FrameBody picker = [&](GuiContext&, Ui& ui) { color_theme_picker(ui, "Color theme", "", edits); };
  draw(picker);
  // Nord is the theme in use, so clicking its tile must leave the marker alone.
  click(painted_text("Nord").center(), picker);
  EXPECT_EQ(saves(), 0u);
  // The tiles stay where they were, so the last frame's recording still locates the next one.
  click(painted_text("Dracula").center(), picker);
  EXPECT_EQ(saves(), 1u);
  EXPECT_EQ(confirmed_plan(app).appearance, Appearance::Dracula);
}

TEST_F(AppearancePickersTest, EmptySubtitleDrawsNoLine) {
  for (const std::string subtitle : {"", "Applies on this device"}) {
    draw([&](GuiContext&, Ui& ui) { picker_heading(ui, "Color theme", subtitle); });
    // One painted text is the title alone; an empty subtitle must not add a second, blank one.
    EXPECT_EQ(recording.all<PaintedText>().size(), subtitle.empty() ? 1u : 2u);
  }
}

}  // namespace
}  // namespace planner::workspace

// Dialog button rows, count headings, gated controls and segmented controls.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/count_heading.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/layers/dialog_buttons.h"
#include "workspace/widgets/segmented_choice.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

class DialogButtonsTest : public ::testing::Test {
 protected:
  // `button_at` searches the recorded paint, so recording has to be on before a test draws its
  // first frame.
  void SetUp() override { h.record(true); }
  // The two buttons' rectangles, from the texts they painted.
  Rect button_at(std::string_view text) {
    // The first matching text wins. The rectangle covers the caption alone, which is enough for a
    // click at its centre.
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == text) return {t.top_left, t.top_left + t.size};
    // This failure does not end the test, so the caller carries on with a default rectangle.
    ADD_FAILURE() << "no button " << text;
    return {};
  }

  // The tests look buttons up by their English captions.
  LanguageScope english{Language::English};
  WidgetFrames h;
  DialogAnswer answer;
};

TEST_F(DialogButtonsTest, BlankNameKeepsSaveDisabled) {
  // The name is a space, a no-break space and a space. Trimming ASCII spaces alone would leave the
  // middle character and enable Save.
  const FrameBody body = [&](GuiContext&, Ui& ui) { name_dialog_buttons(ui, " \u00a0 ", answer); };
  h.frame(body);
  h.click(button_at("Save").center(), body);
  EXPECT_FALSE(answer.confirmed);
  EXPECT_FALSE(answer.cancelled);
}

TEST_F(DialogButtonsTest, SaveSetsConfirmedAndAFrameWithoutAClickKeepsIt) {
  const FrameBody body = [&](GuiContext&, Ui& ui) { name_dialog_buttons(ui, "Garden", answer); };
  h.frame(body);
  h.click(button_at("Save").center(), body);
  EXPECT_TRUE(answer.confirmed);
  // The name dialog leaves an earlier answer standing when nothing is clicked, unlike the
  // confirmations in the next test, which overwrite it.
  h.frame(body);
  EXPECT_TRUE(answer.confirmed);
  h.click(button_at("Cancel").center(), body);
  EXPECT_TRUE(answer.cancelled);
}

TEST_F(DialogButtonsTest, ConfirmationsAreTrueOnlyInTheFrameOfTheClick) {
  for (const bool restore : {false, true}) {
    // Clears what the delete round left, so the restore round cannot pass on an old answer.
    answer = {};
    const FrameBody body = [&](GuiContext&, Ui& ui) {
      restore ? restore_confirmation_buttons(ui, answer) : delete_confirmation_buttons(ui, answer);
    };
    h.frame(body);
    const Rect confirm = button_at(restore ? "Restore" : "Delete");
    // Press and release are separate steps, so the answer is read straight after the release,
    // before another frame can reset it.
    h.press(confirm.center(), body);
    h.release(body);
    EXPECT_TRUE(answer.confirmed);
    // Starts the next frame from true even if the check above failed; a false afterwards then
    // shows that the buttons wrote it themselves.
    answer.confirmed = true;
    h.frame(body);
    EXPECT_FALSE(answer.confirmed) << restore;
    EXPECT_FALSE(answer.cancelled);
  }
}

// Every dialog's row is laid out from the right: the confirming button at the region's
// right edge, Cancel to its left on the same row.
TEST_F(DialogButtonsTest, EachRowPutsItsConfirmingButtonAtTheRightAndCancelToItsLeft) {
  struct Row {
    const char* confirm;
    std::function<void(Ui&)> draw;
  };
  const std::vector<Row> rows{{"Delete", [&](Ui& ui) { delete_confirmation_buttons(ui, answer); }},
                              {"Save", [&](Ui& ui) { name_dialog_buttons(ui, "Garden", answer); }},
                              {"Restore", [&](Ui& ui) { restore_confirmation_buttons(ui, answer); }}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.confirm);
    float right = 0;
    h.frame([&](GuiContext&, Ui& ui) {
      // Taken before the row is drawn, because drawing moves the cursor from which the right edge
      // is worked out.
      right = ui.cursor().x + ui.available_width();
      row.draw(ui);
    });
    const Rect confirm = button_at(row.confirm);
    const Rect cancel = button_at("Cancel");
    EXPECT_LT(cancel.max.x, confirm.min.x);
    EXPECT_NEAR(cancel.center().y, confirm.center().y, 1.0f);
    // Only the button's padding lies between its text and the edge.
    EXPECT_GT(confirm.max.x, right - 30);
    EXPECT_LE(confirm.max.x, right);
  }
}

// A count of zero is drawn like another number: the badge and its "0" are not dropped, and the
// texts come in the order title, then count.
TEST(CountHeading, ZeroStillShowsDotTitleAndBadge) {
  WidgetFrames h;
  h.record(true);
  const Color red{191, 97, 106, 255};
  h.frame([&](GuiContext&, Ui& ui) { count_heading(ui, red, "Do first", 0); });
  const auto discs = h.painted().all<PaintedDisc>();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_FLOAT_EQ(discs[0].radius, 4);
  EXPECT_EQ(discs[0].fill, red);
  std::vector<std::string> texts;
  for (const PaintedText& t : h.painted().all<PaintedText>()) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Do first", "0"}));
  EXPECT_EQ(h.painted().all<PaintedFilledRect>().size(), 1u);  // the badge's tint
}

TEST(GatedControls, AGatedButtonThatIsOffIsFadedAndNeverClicked) {
  WidgetFrames h;
  for (const bool enabled : {true, false}) {
    Response button;
    unsigned max_alpha = 0;
    const FrameBody body = [&](GuiContext&, Ui& ui) {
      ImDrawList* list = ImGui::GetWindowDrawList();
      // The window's draw list may already hold vertices, so only those appended after this index
      // belong to the button.
      const int before = list->VtxBuffer.Size;
      button = gated_icon_button(ui, enabled, "Collapse sidebar");
      // The body runs for several frames; without the reset, the maximum would carry over from an
      // earlier frame.
      max_alpha = 0;
      for (int i = before; i < list->VtxBuffer.Size; ++i)
        max_alpha = std::max(max_alpha, (list->VtxBuffer[i].col >> IM_COL32_A_SHIFT) & 0xFF);
    };
    h.frame(body);
    h.move_to(button.rect.center(), body);
    h.click(button.rect.center(), body);
    EXPECT_EQ(button.clicked, enabled);
    // An enabled button has to reach full opacity somewhere. A disabled one is limited by the
    // style's factor, with 1 added for rounding: a factor of 0.6 gives a limit of 154.
    if (enabled)
      EXPECT_EQ(max_alpha, 255u);
    else
      EXPECT_LE(max_alpha, static_cast<unsigned>(255 * ImGui::GetStyle().DisabledAlpha + 1));
    // Takes the pointer off the button so that the next round does not begin with it hovered.
    h.move_to({700, 500}, body);
  }
}

TEST(GatedControls, DisablingOneScopeLeavesTheNextWidgetAlone) {
  WidgetFrames h;
  Response after;
  const FrameBody body = [&](GuiContext&, Ui& ui) {
    // Draws a disabled button first. If its disabled scope stayed open, `allocate` would read the
    // flag and report the following widget as disabled and unclicked.
    next_days_button(ui, false);
    after = ui.allocate({60, 30}, Sense::Click);
  };
  h.frame(body);
  h.click(after.rect.center(), body);
  EXPECT_TRUE(after.enabled);
  EXPECT_TRUE(after.clicked);
}

class SegmentedChoiceTest : public ::testing::Test {
 protected:
  FrameBody control() {
    // `changed` holds the latest frame's result only, while `changes` adds up over frames, so a
    // change reported twice during one click would show as 2.
    return [this](GuiContext&, Ui& ui) {
      changed = segmented_choice_calendar_mode(ui, current);
      changes += changed ? 1 : 0;
    };
  }
  Rect option(WidgetFrames& frames, std::string_view caption) {
    for (const PaintedText& t : frames.painted().all<PaintedText>())
      if (t.text == caption) return {t.top_left, t.top_left + t.size};
    ADD_FAILURE() << caption;
    return {};
  }

  LanguageScope english{Language::English};
  WidgetFrames h;
  std::uint8_t current = 0;
  bool changed = false;
  int changes = 0;
};

TEST_F(SegmentedChoiceTest, SelectedSegmentChangesNothingAnotherChangesOnce) {
  h.record(true);
  const FrameBody body = control();
  h.frame(body);
  // The frame in `input_background` behind the current segment on `surface`.
  const auto fills = h.painted().all<PaintedFilledRect>();
  // Stops the test here when too little was painted, since `front` and `back` need a vector that
  // is not empty.
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills.back().fill, read_palette().input_background);
  EXPECT_FLOAT_EQ(fills.back().rounding, 7);
  EXPECT_EQ(fills.front().fill, read_palette().surface);

  // Month is index 0 and already current, so clicking it must neither report a change nor alter
  // the index. Week then moves it to 1.
  h.click(option(h, "Month").center(), body);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(current, 0);
  h.click(option(h, "Week").center(), body);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(changes, 1);
  // Without new input the choice must not be reported again, so the count stays at 1.
  h.frame(body);
  EXPECT_FALSE(changed);
  EXPECT_EQ(changes, 1);
}

TEST(SegmentedChoice, LanguageNamesReadTheSameInBothLanguages) {
  for (const Language language : {Language::Russian, Language::English}) {
    LanguageScope scope(language);
    // Fetched anew inside the language scope, because the first caption follows the interface
    // language while the two language names do not.
    const auto options = language_options();
    EXPECT_EQ(options[1].caption, "Русский");
    EXPECT_EQ(options[2].caption, "English");
    EXPECT_EQ(options[0].caption, language == Language::English ? "System default" : "Как в системе");
    EXPECT_EQ(entry_kind_options()[1].caption, language == Language::English ? "Event" : "Событие");
  }
}

}  // namespace
}  // namespace planner::workspace

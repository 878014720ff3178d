/*
 * Checks the form on two levels: plain calls for the chip summaries, sizes and task edits, and
 * whole frames drawn without a window on screen. The fixture draws the form into WidgetFrames,
 * finds a widget by the text it painted and clicks there, then reads the outcome from the draft.
 * Since the form works on that same draft, tests also change it by hand between frames, and a new
 * frame is needed before the painted texts reflect it. Texts are looked up by their English
 * labels, so the fixture holds an English scope throughout.
 */
#include "workspace/editor/task_editor_form.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include "workspace/editor/editor_sections.h"
#include "workspace/editor/field_widgets.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// A fixed today: the Tomorrow chip must give 15.03.2025, whatever day the tests run.
const Date kToday = Date::ymd(2025, 3, 14);

// Starts from the draft of an empty task, so a case states just what differs from it, in the texts
// or in the task.
TaskDraft draft_with(const std::function<void(TaskDraft&)>& shape) {
  TaskDraft draft = task_to_draft(Task{});
  shape(draft);
  return draft;
}

TEST(SectionChipLabelsTest, SummariesOfTheFoldedSections) {
  LanguageScope english{Language::English};
  struct Case {
    std::function<void(TaskDraft&)> shape;
    SectionChipLabels labels;
  };
  // The start text is read in both date forms, and an unreadable one is passed over, so the
  // deadline takes its place in the summary. The checklist number counts all the items, done or
  // not: one done and two open give 3. A series date alone also marks the repeat as set.
  const std::vector<Case> cases = {
      {[](TaskDraft&) {}, {"Dates", "Repeat", "Checklist", "Tags and status"}},
      {[](TaskDraft& d) { d.start_text = "14.03.2025"; }, {"Dates · Today", "Repeat", "Checklist", "Tags and status"}},
      {[](TaskDraft& d) { d.start_text = "2025-03-15"; },
       {"Dates · Tomorrow", "Repeat", "Checklist", "Tags and status"}},
      {[](TaskDraft& d) { d.start_text = "05.03.2025"; }, {"Dates · 05.03", "Repeat", "Checklist", "Tags and status"}},
      {[](TaskDraft& d) {
         d.start_text = "someday";
         d.due_text = "20.03.2025";
       },
       {"Dates · Deadline", "Repeat", "Checklist", "Tags and status"}},
      {[](TaskDraft& d) { d.due_text = "   "; }, {"Dates", "Repeat", "Checklist", "Tags and status"}},
      {[](TaskDraft& d) {
         d.task.checklist = {{"a", true}, {"b", false}, {"c", false}};
         d.task.repeat = Repeat::Weekly;
       },
       {"Dates", "Repeat · Set", "Checklist · 3", "Tags and status"}},
      {[](TaskDraft& d) { d.task.series_date = kToday; }, {"Dates", "Repeat · Set", "Checklist", "Tags and status"}},
  };
  for (std::size_t at = 0; at < cases.size(); ++at)
    EXPECT_EQ(section_chip_labels(draft_with(cases[at].shape), kToday), cases[at].labels) << "case " << at;

  // Opened inside the English scope, it takes over for the rest of the test.
  LanguageScope russian{Language::Russian};
  EXPECT_EQ(section_chip_labels(draft_with([](TaskDraft& d) { d.start_text = "14.03.2025"; }), kToday).dates,
            "Сроки · Сегодня");
}

TEST(TaskEditorFormRulesTest, SizesAndTheProjectShown) {
  EXPECT_EQ(editor_title_size(599), 18);
  EXPECT_EQ(editor_title_size(600), 23);
  // Traced with a spacing of 8: 540 - 120 - 8 = 412 is cut to 210, 300 leaves 172 as it is, and
  // 150 leaves 22, which is raised to 90.
  EXPECT_EQ(project_picker_width(540, 8), 210);
  EXPECT_EQ(project_picker_width(300, 8), 172);
  EXPECT_EQ(project_picker_width(150, 8), 90);

  LanguageScope english{Language::English};
  Plan plan;
  const RecordId work = *plan.add_project("Work");
  EXPECT_EQ(project_picker_text(plan, work), "Work");
  EXPECT_EQ(project_picker_text(plan, work + 100), "No project");  // deleted since
  EXPECT_EQ(project_picker_text(plan, std::nullopt), "No project");
}

TEST(TaskEditorFormRulesTest, UntickingInProgressLeavesTheBoardColumnForGood) {
  Task task;
  task.in_progress = true;
  task.custom_board_column = 7;
  set_in_progress(task, false);
  EXPECT_FALSE(task.in_progress);
  EXPECT_FALSE(task.custom_board_column.has_value());
  set_in_progress(task, true);
  EXPECT_TRUE(task.in_progress);
  EXPECT_FALSE(task.custom_board_column.has_value());
}

// The form drawn headless: clicks land on the texts it paints.
class TaskEditorFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recording has to be on before the first frame, since painted() searches the recorded texts.
    h.record(true);
    // The toolkit places a new window in its first frames.
    for (int i = 0; i < 3; ++i) draw();
  }

  // The callback holds the fixture itself, so each frame sees the draft and plan as they are at
  // that moment.
  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) { show_task_editor_form(ui, context, draft, plan, kToday); };
  }
  void draw() { h.frame(body()); }
  // The nth painting of the text in the last frame.
  std::optional<Rect> painted(std::string_view text, std::size_t nth = 0) const {
    // The counter goes down only on a text that matches, because the comparison comes first: nth =
    // 1 passes over the first match and returns the second. The match is exact, so a chip that
    // carries a summary is not found by its bare label.
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == text && nth-- == 0) return Rect{t.top_left, t.top_left + t.size};
    return std::nullopt;
  }
  void click(std::string_view text, std::size_t nth = 0) {
    // Draws first, so that changes the test made to the draft by hand are on screen and the
    // position is current.
    draw();
    const std::optional<Rect> at = painted(text, nth);
    // A failed assertion leaves this helper without clicking, but the calling test goes on.
    ASSERT_TRUE(at.has_value()) << text;
    h.click(at->center(), body());
  }
  // The field takes keyboard focus (the toolkit activates it in the frame after the request).
  void focus(std::string_view field) {
    request_keyboard_focus(h.state(), text_field_id(field));
    draw();
    draw();
    ASSERT_EQ(focused_text_field(), text_field_id(field));
  }

  // Characters typed into the field with keyboard focus, in one frame.
  void type(const char* text) {
    // The characters go to the field that has the focus, so focus() has to be called beforehand.
    h.frame([&](GuiContext& context, Ui& ui) {
      ImGui::GetIO().AddInputCharactersUTF8(text);
      show_task_editor_form(ui, context, draft, plan, kToday);
    });
  }

  LanguageScope english{Language::English};
  // Wider than kNarrowEditorScreen, so the form takes its wide layout until a test resizes it.
  WidgetFrames h{{800, 700}};
  TaskDraft draft = task_to_draft(Task{});
  Plan plan;
};

TEST_F(TaskEditorFormTest, ClickingTheOpenChipFoldsEverySection) {
  click("Repeat");
  EXPECT_EQ(draft.open_section, EditorSection::Repeat);
  click("Checklist");
  EXPECT_EQ(draft.open_section, EditorSection::Checklist);
  click("Checklist");
  EXPECT_FALSE(draft.open_section.has_value());
  // One more frame after the folding click, so that the painted texts are those of the folded
  // form.
  draw();
  EXPECT_FALSE(painted("New item").has_value());
}

TEST_F(TaskEditorFormTest, DateChipsSwitchTheReminderOnlyWhenStartAndTimeTurnSetOrUnset) {
  // The time is set and the start is not, so the click on Tomorrow completes the pair and switches
  // the reminder on.
  draft.time_text = "10:00";
  draft.open_section = EditorSection::Dates;
  click("Tomorrow");
  EXPECT_EQ(draft.start_text, "15.03.2025");
  EXPECT_TRUE(draft.task.reminder);

  click("Remind me at the start");
  EXPECT_FALSE(draft.task.reminder);
  click("Today");  // set before and after: the user's choice stays
  EXPECT_EQ(draft.start_text, "14.03.2025");
  EXPECT_FALSE(draft.task.reminder);

  // The time is emptied between frames. The next frame finds the pair incomplete both before and
  // after the click, so the reminder stays as it was.
  draft.time_text.clear();
  click("Today");
  EXPECT_FALSE(draft.task.reminder);
}

TEST_F(TaskEditorFormTest, TheReminderBoxIsDisabledWithADateAndNoTime) {
  draft.open_section = EditorSection::Dates;
  draft.start_text = "05.03.2025";
  // The disabled box still paints its label, so the click lands on it but changes nothing.
  click("Remind me at the start");
  EXPECT_FALSE(draft.task.reminder);
  draft.time_text = "09:00";
  click("Remind me at the start");
  EXPECT_TRUE(draft.task.reminder);
}

TEST_F(TaskEditorFormTest, TypingInTheTimeFieldChangesOnlyTheTimeText) {
  draft.open_section = EditorSection::Dates;
  focus(kTimeFieldName);
  // Comparing with a copy of the whole draft also catches a change to a field the test does not
  // name. No start date is set here, so the reminder must stay off as well.
  const TaskDraft before = draft;
  type("25:99");
  EXPECT_EQ(draft.time_text, "25:99");  // read only on Save
  TaskDraft expected = before;
  expected.time_text = "25:99";
  EXPECT_EQ(draft, expected);

  // With a start date, a time typed also switches the reminder on (the Dates section's rule).
  release_keyboard_focus();
  draft.start_text = "05.03.2025";
  draft.time_text.clear();
  focus(kTimeFieldName);
  // A single digit is enough for the time to count as set, so the reminder turns on before the
  // time is fully typed.
  type("9");
  EXPECT_EQ(draft.time_text, "9");
  EXPECT_TRUE(draft.task.reminder);
}

TEST_F(TaskEditorFormTest, EnterAddsAChecklistItemAndKeepsTheFocusABlankOneAddsNothing) {
  draft.open_section = EditorSection::Checklist;
  focus(kNewItemFieldName);
  type("  Milk ");
  EXPECT_EQ(draft.new_item_text, "  Milk ");
  EXPECT_EQ(focused_text_field(), text_field_id(kNewItemFieldName));
  h.press_key(Key::Enter, body());
  ASSERT_EQ(draft.task.checklist.size(), 1u);
  EXPECT_EQ(draft.task.checklist[0], (ChecklistItem{"Milk", false}));
  EXPECT_EQ(draft.new_item_text, "");
  // Two frames, because the focus requested after the add becomes active one frame later.
  draw();
  draw();
  EXPECT_EQ(focused_text_field(), text_field_id(kNewItemFieldName));

  // Enter on blanks adds nothing and leaves the blanks in the field, unlike the successful add
  // above.
  type("   ");
  h.press_key(Key::Enter, body());
  EXPECT_EQ(draft.task.checklist.size(), 1u);
  EXPECT_EQ(draft.new_item_text, "   ");
}

// Two items typed faster than frames are drawn, Enter right after each last letter, all of
// it reaching the window within one frame: the window's queue hands it over in order, and
// the two stay apart.
TEST_F(TaskEditorFormTest, ItemsTypedWithEnterWithinOneFrameStayApart) {
  draft.open_section = EditorSection::Checklist;
  focus(kNewItemFieldName);
  // Input goes through the driver's queue here instead of type(), since the order of text and keys
  // is what is being tested. If both texts were taken in before the first Enter, they would end up
  // in one item.
  HeadlessFrames& frames = h.driver();
  frames.queue_text("itemA");
  frames.queue_key(Key::Enter);
  frames.queue_text("itemB");
  frames.queue_key(Key::Enter);
  // The limit of 50 frames turns a queue that never empties into a failed assertion below instead
  // of an endless loop.
  for (int frame = 0; frame < 50 && frames.input_waiting(); ++frame) draw();
  ASSERT_FALSE(frames.input_waiting());
  draw();
  EXPECT_EQ(draft.task.checklist, (std::vector<ChecklistItem>{{"itemA", false}, {"itemB", false}}));
  EXPECT_EQ(draft.new_item_text, "");
}

TEST_F(TaskEditorFormTest, RemovingTheSecondOfThreeItemsKeepsTheOthersInOrder) {
  draft.open_section = EditorSection::Checklist;
  draft.task.checklist = {{"one", false}, {"two", true}, {"three", false}};
  // Each row paints its own remove sign, so index 1 is the button of the second item.
  click("\u00d7", 1);
  draw();
  EXPECT_EQ(draft.task.checklist, (std::vector<ChecklistItem>{{"one", false}, {"three", false}}));
}

// A checklist of 100,000 items lays out only the rows in view (each with its remove button),
// and those rows still edit and remove their own items.
TEST_F(TaskEditorFormTest, ALongChecklistLaysOutOnlyTheRowsInView) {
  constexpr std::size_t kItems = 100'000;
  draft.open_section = EditorSection::Checklist;
  for (std::size_t i = 0; i < kItems; ++i) draft.task.checklist.push_back({"Item " + std::to_string(i), false});
  draw();
  draw();
  // The remove signs are counted as a measure of the rows laid out, one to a row. The bounds are
  // loose: 700 / 30 is about 23 rows at most, less what the rest of the form takes up.
  std::size_t rows = 0;
  for (const PaintedText& t : h.painted().all<PaintedText>())
    if (t.text == "\u00d7") ++rows;
  // The 700-point window holds about twenty 30-point rows.
  EXPECT_GE(rows, 5u);
  EXPECT_LE(rows, 40u);

  focus(checklist_item_field_name(2));
  type("!");
  // Looks for the character anywhere in the title, so the test does not depend on where the cursor
  // stands after focusing. The next item is checked to show that the edit stayed in its own row.
  EXPECT_NE(draft.task.checklist[2].title.find('!'), std::string::npos) << draft.task.checklist[2].title;
  EXPECT_EQ(draft.task.checklist[3].title, "Item 3");
  release_keyboard_focus();

  // The list is at its top, so the first remove sign belongs to item 0. Afterwards item 1 leads
  // the list, 99,999 items remain and the last one is unchanged.
  click("\u00d7", 0);
  draw();
  ASSERT_EQ(draft.task.checklist.size(), kItems - 1);
  EXPECT_EQ(draft.task.checklist[0].title, "Item 1");
  EXPECT_EQ(draft.task.checklist.back().title, "Item " + std::to_string(kItems - 1));
}

TEST_F(TaskEditorFormTest, ARepeatTemplateOffersDeferButNotInProgress) {
  draft.open_section = EditorSection::TagsAndStatus;
  draw();
  EXPECT_TRUE(painted("Defer").has_value());
  EXPECT_TRUE(painted("In progress").has_value());
  // The same draft becomes a template between two frames, so the box that disappears was
  // demonstrably there before.
  draft.task.repeat_template = true;
  draw();
  EXPECT_TRUE(painted("Defer").has_value());
  EXPECT_FALSE(painted("In progress").has_value());
}

TEST_F(TaskEditorFormTest, UntickingInProgressInTheFormClearsTheBoardColumn) {
  draft.open_section = EditorSection::TagsAndStatus;
  draft.task.in_progress = true;
  draft.task.custom_board_column = 3;
  // The click goes through the check box and not straight to set_in_progress, so this also covers
  // the form handing over the new value while the task still holds the old one.
  click("In progress");
  EXPECT_FALSE(draft.task.in_progress);
  EXPECT_FALSE(draft.task.custom_board_column.has_value());
  click("In progress");
  EXPECT_TRUE(draft.task.in_progress);
  EXPECT_FALSE(draft.task.custom_board_column.has_value());
}

TEST_F(TaskEditorFormTest, ThePriorityPickerShowsTheLabelInTheCurrentLanguage) {
  draft.task.priority = Priority::High;
  draw();
  EXPECT_TRUE(painted("High").has_value());
  // The fixture's English scope is still open; this one takes over for the next frame, in which
  // the labels are looked up anew.
  LanguageScope russian{Language::Russian};
  draw();
  EXPECT_TRUE(painted("Высокий").has_value());
  EXPECT_TRUE(painted("Без проекта").has_value());
}

TEST_F(TaskEditorFormTest, TimeAndDurationWrapInANarrowArea) {
  draft.open_section = EditorSection::Dates;
  draw();
  EXPECT_EQ(painted("Time")->min.y, painted("Start date")->min.y);
  // 430 is below the 470 limit for the Dates area even before margins are taken off, so the time
  // moves to a second row and the duration follows it there. It is also below 600, so the small
  // title and the call that reveals the focused field come into play.
  h.resize({430, 700});
  draw();
  EXPECT_GT(painted("Time")->min.y, painted("Start date")->min.y);
  EXPECT_EQ(painted("Duration, min")->min.y, painted("Time")->min.y);
}

}  // namespace
}  // namespace planner::workspace

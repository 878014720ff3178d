/*
 * Drives the planner panel in headless frames and checks what it paints, which widgets it offers
 * and what it writes to the application state. A test sets up the state, calls show() to lay out
 * and draw, then acts through clicks, keys, wheel steps or drags at positions read from the last
 * drawn frame. Because those positions and the painted records belong to that frame, a state
 * change made directly needs another show() before it can be looked for on screen. The cases run
 * from the week strip and its header, through the entry cards and their toolbar, to the task
 * cards. One plain test checks the card's meta line without drawing.
 */
#include "workspace/planner/planner_view.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "model/navigation/features.h"
#include "workspace/components/planner_entry.h"
#include "workspace/planner/planner_day_list.h"
#include "workspace/planner/planner_entry_form.h"
#include "workspace/planner/planner_header.h"
#include "workspace/planner/testing/planner_frames.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/testing/attention_dot.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {
namespace {

using testing::PlannerFrames;

// Wednesday 16 December 2026; the strip starts two days earlier.
const Date kToday = Date::ymd(2026, 12, 16);
// With fifteen columns the strip runs from 14 to 28 December, so today is the third column. Its
// card begins 2 × (300 + 12) = 624 points right of the first one, which still fits the 1366-point
// display unscrolled.
const Date kFirst = Date::ymd(2026, 12, 14);

// Takes the id from the plan's own counter, so tasks added here stay distinct. The returned
// reference points into the plan's vector and may dangle after the next add_task; finish with it
// first, or keep the id.
Task& add_task(Plan& plan, std::string title, std::optional<Date> start) {
  Task task;
  task.id = plan.next_id++;
  task.title = std::move(title);
  task.start = start;
  plan.tasks.push_back(std::move(task));
  return plan.tasks.back();
}

// The id is derived from the day, as several entry cards can be open at once and their title
// fields must be told apart.
WidgetId title_field(Date day) { return text_field_id(planner_entry_field_name("planner-entry-title", day)); }

// Starts each test on the Planner view with a fixed today and first day, so results don't depend
// on the real date. Nothing is drawn by the constructor; a test changes the state it needs and
// then calls show().
class PlannerViewTest : public ::testing::Test {
 protected:
  PlannerViewTest() {
    h.app.view = ViewKind::Planner;
    h.app.today = kToday;
    h.app.planner.selected_day = kFirst;
  }
  WorkspaceApp& app() { return h.app; }
  // The left edge of today's heading ("Wed").
  float today_heading_x() const {
    // Takes the first "Wed" painted. Columns are drawn from left to right, so with a first day of
    // 14 or 16 December that is the 16th, ahead of the 23rd. A missing heading fails the test but
    // yields 0, so the empty optional isn't dereferenced.
    const auto heading = h.text("Wed");
    EXPECT_TRUE(heading);
    return heading ? heading->top_left.x : 0;
  }
  // Draws before reading, because the active entry follows the keyboard focus, which settles while
  // frames are drawn.
  std::optional<Date> active_day() {
    h.show();
    return app().planner.active_entry;
  }

  // Declared before the frames so that English is in force when they are built and until they are
  // gone; the tests look texts and labels up by their English wording.
  LanguageScope english_{Language::English};
  PlannerFrames h;
};

TEST_F(PlannerViewTest, OnlyTodaysColumnHasTheAccentBorderAndTheBadge) {
  h.show();
  const Palette palette = read_palette();
  std::vector<Rect> accent_cards;
  // A card is recognised by its accent stroke together with the column's width of 300, give or
  // take a point, so other accent outlines of a different width don't count.
  for (const PaintedRect& r : h.painted().all<PaintedRect>())
    if (r.stroke.color == palette.accent && std::abs(r.rect.width() - kPlannerColumnWidth) <= 1)
      accent_cards.push_back(r.rect);
  ASSERT_EQ(accent_cards.size(), 1u);
  // The match is on the exact text, so the "Go to today" button is not counted with the badge.
  EXPECT_EQ(h.count_texts("Today"), 1u);
  const auto badge = h.text("Today");
  ASSERT_TRUE(badge);
  EXPECT_TRUE(accent_cards[0].contains(badge->top_left));
  const auto wednesday = h.text("Wed");
  ASSERT_TRUE(wednesday);
  EXPECT_TRUE(accent_cards[0].contains(wednesday->top_left));
  EXPECT_TRUE(h.text("16.12"));
  // The card is 274 wide inside: a 12-point margin and its 1-point border on each side.
  EXPECT_FLOAT_EQ(wednesday->top_left.x, accent_cards[0].min.x + 13);
}

TEST_F(PlannerViewTest, TheWeekButtonsMoveTheFirstDay) {
  h.show();
  // From the 14th one week forward gives the 21st, and two weeks back from there the 7th. "Go to
  // today" then makes the 16th itself the first day rather than the start of its week.
  ASSERT_TRUE(h.click("Move forward one week"));
  EXPECT_EQ(app().planner.selected_day, Date::ymd(2026, 12, 21));
  ASSERT_TRUE(h.click("Move back one week"));
  ASSERT_TRUE(h.click("Move back one week"));
  EXPECT_EQ(app().planner.selected_day, Date::ymd(2026, 12, 7));
  ASSERT_TRUE(h.click("Go to today"));
  EXPECT_EQ(app().planner.selected_day, kToday);

  // Puts the first day apart from today again; otherwise the entry opened by "Add task" could not
  // show which of the two days the button uses.
  app().planner.selected_day = kFirst;
  h.show();
  ASSERT_TRUE(h.click("Add task"));
  EXPECT_TRUE(planner_entry_open(app(), kFirst)) << "the strip's first day, not today";
  EXPECT_FALSE(planner_entry_open(app(), kToday));
}

// The strip is scrolled sideways; "Go to today" and "Add task" take it back to its first
// column although the first day stays.
TEST_F(PlannerViewTest, TheHeadersButtonsScrollTheStripBackToItsFirstColumn) {
  // With today already first, "Go to today" changes no date. The strip's name, made from its first
  // day, stays the same too, so its stored scroll survives unless the header reports the press to
  // the strip.
  app().planner.selected_day = kToday;
  h.show();
  const float start = today_heading_x();
  for (const char* button : {"Go to today", "Add task"}) {
    SCOPED_TRACE(button);
    // The pointer is put 40 points into the first column and below the header, so that the strip
    // receives the wheel. Six steps must move it by more than 100 points, or the return to the
    // start would prove little.
    h.frames().wheel({start + 40, 300}, {-6, 0}, {}, h.body());
    h.frames().move_to({-1, -1}, h.body());  // no tooltip begins first
    h.show();
    const auto moved = h.text("Wed");
    ASSERT_TRUE(moved);
    ASSERT_LT(moved->top_left.x, start - 100) << "the strip scrolled";
    ASSERT_TRUE(h.click(button));
    h.show();
    // The exact comparison also readies the next round: the second button starts from an
    // unscrolled strip again.
    EXPECT_EQ(h.text("Wed")->top_left.x, start);
    EXPECT_EQ(app().planner.selected_day, kToday);
  }
}

// The strip shows three or four of its fifteen columns: the horizontal wheel and Shift with
// the vertical wheel move it sideways; the vertical wheel alone leaves it where it is.
TEST_F(PlannerViewTest, TheWheelMovesTheStripSidewaysOnlyHorizontallyOrWithShift) {
  struct Case {
    const char* name;
    Vec2 steps;
    Modifiers modifiers;
    bool moves;
  };
  // The last case is the control: the same three vertical steps as the case before it, without
  // Shift, must not move anything.
  const Case cases[] = {
      {"horizontal wheel", {-3, 0}, {}, true},
      {"Shift with the vertical wheel", {0, -3}, {.shift = true}, true},
      {"vertical wheel", {0, -3}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app().planner.selected_day = c.moves ? kToday : kFirst;  // each first day keeps its own scroll
    h.show();
    const float start = today_heading_x();
    // The height is kept as well, since a vertical wheel that wrongly scrolled the whole strip
    // would leave its x unchanged.
    const float top = h.text("Wed")->top_left.y;
    const Vec2 over_strip{start + 40, 300};
    h.frames().wheel(over_strip, c.steps, c.modifiers, h.body());
    h.show();
    if (c.moves) {
      EXPECT_LT(today_heading_x(), start - 40) << "the columns moved left";
      // Undoing the same steps checks the other direction and leaves today's strip at its start,
      // which the next moving case relies on.
      h.frames().wheel(over_strip, {-c.steps.x, -c.steps.y}, c.modifiers, h.body());
      h.show();
      EXPECT_EQ(today_heading_x(), start) << "and back";
    } else {
      EXPECT_EQ(today_heading_x(), start);
      EXPECT_EQ(h.text("Wed")->top_left.y, top) << "nor up or down";
    }
  }
}

// Over a day whose list is longer than its column the vertical wheel scrolls that list; the
// strip stays.
TEST_F(PlannerViewTest, TheVerticalWheelOverALongDayScrollsItsList) {
  app().planner.selected_day = kToday;
  // Forty tasks are more than a column of the 768-point display can show, so the day's list has
  // somewhere to scroll.
  for (int i = 0; i < 40; ++i) add_task(app().model, "Task " + std::to_string(i), kToday);
  h.show();
  const float start = today_heading_x();
  const auto first = h.text("Task 0");
  ASSERT_TRUE(first);
  // The offset puts the pointer just inside the first title, so the wheel lands on the list itself
  // and not on the heading or the workload bar.
  h.frames().wheel(first->top_left + Vec2{20, 4}, {0, -3}, {}, h.body());
  h.show();
  EXPECT_EQ(today_heading_x(), start);
  const auto moved = h.text("Task 0");
  // Either outcome counts as scrolled: the first task is no longer painted, or it is painted
  // higher than before.
  EXPECT_TRUE(!moved || moved->top_left.y < first->top_left.y) << "the list scrolled up past its first task";
}

TEST_F(PlannerViewTest, AHiddenFocusFeatureDrawsNeitherFocusButton) {
  h.show();
  EXPECT_TRUE(h.find("Focus timer"));
  EXPECT_TRUE(h.find("Start focus timer"));
  // The feature is switched off in the model between two draws, so the buttons must follow it on
  // the next frames with no change of view.
  app().model.set_feature_enabled(AppFeature::FocusTimer, false);
  h.show();
  EXPECT_FALSE(h.find("Focus timer"));
  EXPECT_FALSE(h.find("Start focus timer"));
}

TEST_F(PlannerViewTest, TheTimerButtonStartsAndPausesTheFocusTimer) {
  const Clock::time_point now = Clock::now();
  // Pins the frame clock, so that the deadline can be compared exactly: 1500 seconds remaining
  // must give now plus 25 minutes, with no allowance for the time the test takes.
  h.frames().driver().set_frame_time(now);
  app().focus_timer.remaining_seconds = 1500;
  h.show();
  ASSERT_TRUE(h.click("Start focus timer"));
  h.show();
  EXPECT_EQ(app().focus_deadline, now + std::chrono::seconds(1500));
  ASSERT_TRUE(h.click("Pause focus timer"));
  EXPECT_FALSE(app().focus_deadline);
}

TEST_F(PlannerViewTest, TheNarrowHeaderShowsTheMenuFrom760Points) {
  // The narrow flag and the display's width are separate here: the flag picks the narrow layout,
  // while the width decides whether that layout has the menu. Both sizes below are therefore drawn
  // narrow, 800 with the menu and 700 without.
  h.narrow = true;
  h.frames().resize({800, 600});
  h.show();
  ASSERT_TRUE(h.find("Menu"));
  ASSERT_TRUE(h.click("Menu"));
  h.show();
  ASSERT_TRUE(h.find("Inbox"));
  ASSERT_TRUE(h.click("Inbox"));
  EXPECT_EQ(app().view.kind(), ViewKind::Inbox);
  EXPECT_EQ(app().ui.open_popup, 0u) << "the menu closed with the choice";

  h.frames().resize({700, 600});
  h.show();
  EXPECT_FALSE(h.find("Menu"));
  EXPECT_TRUE(h.text("Planner"));
}

// The header row is 60 points high (52 narrow), its buttons set in its middle.
TEST_F(PlannerViewTest, TheHeaderIsAsHighAsItsRow) {
  struct Case {
    bool narrow;
    float height;
    const char* button;
  };
  for (const Case& c : {Case{false, 60, "Add task"}, Case{true, 52, "Start focus timer"}}) {
    SCOPED_TRACE(c.height);
    float top = 0;
    float below = 0;
    // Draws the header alone and reads the cursor on both sides of it, which measures the room it
    // takes in the layout.
    const auto header = [&](GuiContext& context, Ui& ui) {
      top = ui.cursor().y;
      (void)planner_header_frame(h.edits, context, ui, c.narrow);
      below = ui.cursor().y;
    };
    h.frames().frame(header);
    h.frames().frame(header);
    // The toolkit adds its item spacing after the row, so the cursor moves by 60 or 52 plus that
    // spacing. The button's middle must lie at 30 or 26 points below the top.
    EXPECT_FLOAT_EQ(below - top, c.height + ImGui::GetStyle().ItemSpacing.y);
    const AccessEntry* button = h.find(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(h.centre(*button).y, top + c.height / 2);
  }
}

TEST_F(PlannerViewTest, AddTwiceKeepsOneDraftAndTheNewCardTakesTheFocus) {
  h.show();
  ASSERT_TRUE(h.click("+  Add"));  // the first column's
  // Marks the draft, so that opening the same day again can be seen to keep it rather than replace
  // it with an empty one.
  app().planner.entries.at(kFirst).text = "kept";
  open_planner_entry(app(), kFirst);
  EXPECT_EQ(app().planner.entries.size(), 1u);
  EXPECT_EQ(app().planner.entries.at(kFirst).text, "kept");
  h.show();
  EXPECT_EQ(focused_text_field(), title_field(kFirst));
  EXPECT_EQ(active_day(), kFirst);
  ASSERT_TRUE(h.find("+  Add"));
  // The first "+  Add" is now the second column's. That column begins at 14 + 300 + 12 = 326
  // points, beyond the 300 compared with, while a button of the first column would begin well
  // before it.
  EXPECT_GT(h.find("+  Add")->rect.min.x, kPlannerColumnWidth) << "the card replaced the first column's buttons";
}

TEST_F(PlannerViewTest, FindTaskOpensTheSearchOfItsDay) {
  h.show();
  ASSERT_TRUE(h.click("Find task"));  // the first column's
  ASSERT_TRUE(app().planner.task_search);
  EXPECT_EQ(app().planner.task_search->day, kFirst);
  EXPECT_EQ(app().planner.task_search->query, "");
  EXPECT_TRUE(app().planner.task_search->focus_request);
}

TEST_F(PlannerViewTest, EscapeCancelsOnlyTheActiveCard) {
  // The order matters: the entry opened last takes the focus, and Escape goes to that one. Opened
  // the other way round, the first day's card would be the one cancelled.
  open_planner_entry(app(), kFirst);
  open_planner_entry(app(), kToday);
  h.show();
  EXPECT_EQ(active_day(), kToday) << "the card focused last";
  h.key(Key::Escape);
  EXPECT_TRUE(planner_entry_open(app(), kFirst));
  EXPECT_FALSE(planner_entry_open(app(), kToday));
}

// An Escape that closes a popup (here a task's menu, drawn before the entry) is the
// popup's: the entry stays open with its text, and the next Escape cancels it.
TEST_F(PlannerViewTest, EscapeClosingAPopupKeepsTheEntryAndItsText) {
  add_task(app().model, "With a menu", kToday);
  open_planner_entry(app(), kToday);
  h.show();
  h.type("Half typed");
  ASSERT_EQ(app().planner.entries.at(kToday).text, "Half typed");
  // Looked up as a button because the completion toggle carries the same label, and the menu is
  // opened from the title.
  const AccessEntry* label = h.find_button("With a menu");
  ASSERT_TRUE(label);
  h.frames().secondary_click(h.centre(*label), h.body());
  h.show();
  ASSERT_NE(app().ui.open_popup, 0u);
  // The entry must still be the active one while the menu is open; otherwise the first Escape
  // would spare it for the wrong reason.
  ASSERT_EQ(app().planner.active_entry, kToday);
  h.key(Key::Escape);
  EXPECT_EQ(app().ui.open_popup, 0u) << "the menu closed";
  ASSERT_TRUE(planner_entry_open(app(), kToday));
  EXPECT_EQ(app().planner.entries.at(kToday).text, "Half typed");
  h.key(Key::Escape);
  EXPECT_FALSE(planner_entry_open(app(), kToday));
}

TEST_F(PlannerViewTest, EnterSavesFromTheTitleAndEscapeCancelsFromTheNote) {
  open_planner_entry(app(), kToday);
  h.show();
  // The typed line is split on saving: "#" words become tags, "@09:30" the time and "t20m" an
  // estimate of 20 minutes, and what remains is the title. Tags differing only in case are both
  // kept, in the order typed.
  h.type("Buy milk #Home #home @09:30 t20m");
  ASSERT_EQ(app().planner.entries.at(kToday).text, "Buy milk #Home #home @09:30 t20m");
  h.key(Key::Enter);
  ASSERT_FALSE(planner_entry_open(app(), kToday)) << "saved and closed";
  ASSERT_EQ(app().model.tasks.size(), 1u);
  const Task& task = app().model.tasks[0];
  EXPECT_EQ(task.title, "Buy milk");
  EXPECT_EQ(task.tags, (std::vector<std::string>{"Home", "home"}));
  EXPECT_EQ(task.start, kToday);
  EXPECT_EQ(task.time, TimeOfDay::hms(9, 30));
  EXPECT_TRUE(task.reminder);
  EXPECT_EQ(task.estimate_minutes, 20u);

  open_planner_entry(app(), kToday);
  // The note's field exists only while its panel is open, so the panel is opened and drawn before
  // the focus is requested; the request then takes effect in the next frames.
  app().planner.entries.at(kToday).note_open = true;
  h.show();
  request_keyboard_focus(app().ui, text_field_id(planner_entry_field_name("planner-entry-note", kToday)));
  h.show();
  ASSERT_EQ(focused_text_field(), text_field_id(planner_entry_field_name("planner-entry-note", kToday)));
  h.key(Key::Escape);
  EXPECT_FALSE(planner_entry_open(app(), kToday));
  // The one task is the one saved with Enter above; the cancelled entry added none.
  EXPECT_EQ(app().model.tasks.size(), 1u);
}

TEST_F(PlannerViewTest, TypingAfterAFailedSaveClearsItsMessage) {
  open_planner_entry(app(), kToday);
  h.show();
  // A time alone leaves no title once it is taken out, so saving fails and the entry stays open
  // with its message.
  h.type("@10:00");
  h.key(Key::Enter);
  ASSERT_TRUE(planner_entry_open(app(), kToday));
  EXPECT_EQ(app().planner.entries.at(kToday).error, "Enter a title.");
  h.show();
  EXPECT_TRUE(h.text("Enter a title."));
  EXPECT_EQ(focused_text_field(), title_field(kToday)) << "the title takes the focus again";
  // Goes into the title without a click, which works because the failed save gave the focus back
  // to it. The edit itself clears the message, before another save is tried.
  h.type(" Call");
  EXPECT_FALSE(app().planner.entries.at(kToday).error);
}

TEST_F(PlannerViewTest, TheCompactToolbarShowsItsChoices) {
  open_planner_entry(app(), kToday);
  h.show();
  const AccessEntry* project = h.find("Inbox");
  ASSERT_TRUE(project) << "no projects: the project button shows Inbox";
  const AccessEntry* note = h.find("Note");
  ASSERT_TRUE(note);
  EXPECT_FALSE(note->selected);
  app().planner.entries.at(kToday).task.description = "two litres";
  h.show();
  // Looked up afresh, since the entry found earlier describes the frame before the note was set.
  EXPECT_TRUE(h.find("Note")->selected) << "a note selects the icon while its panel is closed";
}

// The toolbar's project chip and priority button show the warning dot at their top-right
// while their choice is not the default, and lose it in the frame after the default is
// chosen again.
TEST_F(PlannerViewTest, TheToolbarsChoicesShowTheDotWhileNotTheDefault) {
  app().model.projects.push_back(Project{7, "Garden", "", std::nullopt});
  open_planner_entry(app(), kToday);
  h.show();
  const auto dot_on = [&](std::string_view label) {
    const AccessEntry* button = h.find_button(label);
    EXPECT_TRUE(button) << label;
    return button != nullptr && testing::painted_attention_dot(h.painted(), button->rect);
  };
  // Opens the button's popup, picks the choice and moves the pointer away, which leaves a last
  // frame for dot_on to read. The ASSERT lines leave only this lambda when they fail, so the test
  // itself goes on to its next check.
  const auto choose = [&](std::string_view button, std::string_view choice) {
    ASSERT_TRUE(h.click(button));
    h.show();
    const AccessEntry* entry = nullptr;
    // The role tells the popup's choice from the toolbar button, which can have the same label:
    // "Inbox" names both the project chip and the choice that clears the project.
    for (const AccessEntry& e : app().ui.accessibility.entries())
      if (e.role == AccessRole::Selectable && e.label == choice) entry = &e;
    ASSERT_TRUE(entry) << choice;
    h.click_at(h.centre(*entry));
    h.frames().move_to({-1, -1}, h.body());
  };
  EXPECT_FALSE(dot_on("Inbox"));
  EXPECT_FALSE(dot_on("Priority"));

  choose("Inbox", "Garden");
  EXPECT_EQ(app().planner.entries.at(kToday).task.project, 7u);
  EXPECT_TRUE(dot_on("Garden")) << "the dot shows on the frame the choice is drawn";
  // The project chip is labelled with its current choice, so it must now be found as "Garden". The
  // priority button below keeps the label "Priority" whatever is chosen.
  choose("Garden", "Inbox");
  EXPECT_FALSE(app().planner.entries.at(kToday).task.project);
  EXPECT_FALSE(dot_on("Inbox"));

  choose("Priority", "High");
  EXPECT_TRUE(dot_on("Priority"));
  choose("Priority", "Normal");
  EXPECT_FALSE(dot_on("Priority"));
}

TEST_F(PlannerViewTest, CardsShowTheirMetaLineAndACompletedTitleStruckThrough) {
  // The reference is filled in completely before the next add_task, which may move the tasks in
  // memory.
  Task& timed = add_task(app().model, "Standup", kFirst);
  timed.time = TimeOfDay::hms(9, 30);
  timed.estimate_minutes = 90;
  timed.tags = {"a", "b"};
  add_task(app().model, "Filed", kFirst).completed = true;
  h.show();
  EXPECT_TRUE(h.text("09:30 \u00b7 1h 30m \u00b7 #a \u00b7 #b"));
  const auto filed = h.text("Filed");
  ASSERT_TRUE(filed);
  EXPECT_EQ(filed->color, read_palette().text_secondary);
  const auto lines = h.painted().all<PaintedPolyline>();
  // The strike is painted as a two-point line. It is matched by starting at the title's left edge
  // and lying strictly between the text's top and bottom, which rules out lines above or below it.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const PaintedPolyline& l) {
    return l.points.size() == 2 && l.points[0].x == filed->top_left.x && l.points[0].y > filed->top_left.y &&
           l.points[0].y < filed->top_left.y + filed->size.y;
  }));
  EXPECT_EQ(h.text("Standup")->color, read_palette().text);
}

TEST(PlannerCardMetaTest, TimeEstimateAndTagsInThatOrder) {
  LanguageScope english{Language::English};
  Task task;
  EXPECT_EQ(planner_card_meta(task), "");
  // The fields are set in the reverse of the order in which they are shown, so the order must come
  // from the formatting. An estimate of 90 minutes reads as "1h 30m", and absent parts leave no
  // separator behind.
  task.tags = {"a", "b"};
  task.estimate_minutes = 90;
  task.time = TimeOfDay::hms(9, 30);
  EXPECT_EQ(planner_card_meta(task), "09:30 \u00b7 1h 30m \u00b7 #a \u00b7 #b");
  task.time.reset();
  task.tags.clear();
  EXPECT_EQ(planner_card_meta(task), "1h 30m");
}

// The compact line: the title drags a task to another column, opens the editor and the
// task menu; a completed task's title drags nothing.
TEST_F(PlannerViewTest, ACardsTitleDragsItsTaskToAnotherDay) {
  // Ids are kept instead of references, as adding the second task may move the first in memory.
  const RecordId open = add_task(app().model, "Movable", kFirst).id;
  const RecordId done = add_task(app().model, "Finished", kFirst).id;
  app().model.find_task(done)->completed = true;
  h.show();
  // The first 40 points begin the drag; the second move ends 300 + 12 = 312 points from the press,
  // at the same spot one column further right. The title is looked up on each call because the
  // cards shift once a task has left the day.
  const auto drag = [&](std::string_view title) {
    const Vec2 from = h.centre(*h.find_button(title));
    h.frames().press(from, h.body());
    h.frames().move_to(from + Vec2{40, 0}, h.body());
    h.frames().move_to(from + Vec2{kPlannerColumnWidth + kPlannerColumnGap, 0}, h.body());
    h.frames().release(h.body());
    h.show();
  };
  drag("Movable");
  EXPECT_EQ(app().model.find_task(open)->start, kFirst.succ());
  drag("Finished");
  EXPECT_EQ(app().model.find_task(done)->start, kFirst);

  h.click_at(h.centre(*h.find_button("Finished")));
  EXPECT_EQ(app().editing_task, done);
  app().editor.reset();
  h.frames().secondary_click(h.centre(*h.find_button("Finished")), h.body());
  EXPECT_NE(app().ui.open_popup, 0u) << "the task's context menu";
}

TEST_F(PlannerViewTest, ACompactTitleShowsWholeAsHoverText) {
  const std::string title = "A very long title that cannot fit on one row of a planner column at all";
  add_task(app().model, title, kFirst);
  h.show();
  // Cut with "…" to the card's 274-point inside.
  bool cut = false;
  // An exact search can't find the shortened title, so it is matched by its beginning, its closing
  // ellipsis and a length below the whole title's.
  for (const PaintedText& t : h.painted().all<PaintedText>())
    cut = cut || (t.text.size() < title.size() && t.text.starts_with("A very long title that cannot") &&
                  t.text.ends_with("\u2026"));
  EXPECT_TRUE(cut) << "cut on the card";
  // The accessible label holds the whole title although the painted one is cut, so the card is
  // still found by its full text.
  const AccessEntry* label = h.find_button(title);
  ASSERT_TRUE(label);
  h.frames().move_to(h.centre(*label), h.body());
  h.frame();
  EXPECT_TRUE(app().ui.shown_tooltip()) << "the whole title as hover text";
}

// The compact title takes the keyboard focus as the toggle beside it does (a click gives it
// the toolkit's focus), drawing no ring while the pointer was last used.
TEST_F(PlannerViewTest, ACompactTitleTakesTheKeyboardFocus) {
  add_task(app().model, "Focus me", kFirst);
  h.show();
  const AccessEntry* label = h.find_button("Focus me");
  ASSERT_TRUE(label);
  // Id and rectangle are copied out, because the entry they come from belongs to the frame drawn
  // before the click.
  const WidgetId id = label->id;
  const Rect rect = label->rect;
  h.click_at(h.centre(*label));
  EXPECT_EQ(app().editing_task, app().model.tasks.back().id) << "the click opened the editor";
  // Clears the editor that the click opened, so that the next frames are drawn without a task
  // being edited.
  app().editor.reset();
  app().editing_task.reset();
  EXPECT_EQ(GImGui->NavId, id);
  h.show();
  // A focus ring would be an accent outline around the title's middle and within 4 points of its
  // width. The width test keeps larger accent frames, such as a card's border, from being taken
  // for one.
  for (const PaintedRect& r : h.painted().all<PaintedRect>())
    EXPECT_FALSE(r.stroke.color == read_palette().accent && r.rect.contains(rect.center()) &&
                 std::abs(r.rect.width() - rect.width()) <= 4)
        << "a ring after a pointer click";
  release_keyboard_focus();
}

}  // namespace
}  // namespace planner::workspace

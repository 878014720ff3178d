/*
 * Runs the calendar body in simulated frames and checks three results: what was painted, which
 * accessibility entries exist and how the app's state changed. A test sets up tasks and calendar
 * state, draws a frame, finds its target in that frame's painted output and sends input there.
 * Text is looked up by exact content and font size, so 12 finds chips, 13 day numbers and 14 the
 * rows of the Filter popup. Lookups describe the last frame drawn, so a popup opened by a click
 * needs another frame before its contents can be found.
 */
#include "workspace/calendar/calendar_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "workspace/components/task_drag.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/testing/attention_dot.h"
#include "workspace/widgets/testing/drawn_scroll_area.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// December 2026 from Monday 30 November; the anchor on Monday 14 December, today the 15th.
const Date kAnchor = Date::ymd(2026, 12, 14);
// A day after the anchor, so a jump to today and an anchor that stayed put give different dates.
const Date kToday = Date::ymd(2026, 12, 15);

// Sets the identifier, title and dates and leaves the rest at the defaults; tests add a project,
// priority or completion to the returned copy.
Task task_on(RecordId id, std::string title, std::optional<Date> start, std::optional<Date> due = std::nullopt) {
  Task task;
  task.id = id;
  task.title = std::move(title);
  task.start = start;
  task.due = due;
  return task;
}

// Owns the app, the edits on it and the frame driver. Month is the mode these tests run in unless
// they set another.
class CalendarViewTest : public ::testing::Test {
 protected:
  // Recording is switched on before the first frame, since nearly all checks read what was
  // painted.
  CalendarViewTest() : language_(Language::English) {
    app.view = ViewKind::Calendar;
    app.today = kToday;
    app.calendar.day = kAnchor;
    h.record(true);
  }

  // The callback captures the fixture, so app changes made between two frames show in the next
  // one. It must not outlive the fixture.
  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) { show_calendar_body_at(edits, context, ui, now); };
  }
  void frame() { h.frame(body()); }

  // The centre of the first text painted with this content at this size.
  std::optional<Vec2> text_centre(std::string_view text, float size) const {
    // The first match in paint order wins, and the same words at another size are skipped.
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == text && t.font.size == size) return t.top_left + t.size * 0.5f;
    return std::nullopt;
  }
  // A point in the empty lower part of a month cell, found by its day number.
  Vec2 cell_point(std::uint32_t day) const {
    // December's grid shows 30, 1, 2 and 3 twice, because it runs from 30 November to 3 January.
    // For these the first number painted would be taken, so tests use days that occur once, such
    // as 17 and 22.
    const std::optional<Vec2> number = text_centre(std::to_string(day), 13);
    EXPECT_TRUE(number) << day;
    // A missing number has already been recorded as a failure; the zero point just lets the helper
    // return.
    return number ? Vec2{number->x - 40, number->y + 50} : Vec2{};
  }
  // The first click already moves the anchor. The point stays right for the second because a day
  // of the same month leaves the grid as it was.
  void double_click(Vec2 at) {
    h.click(at, body());
    h.click(at, body());
  }

  // Members are built in this order and destroyed in reverse: the language is English before any
  // text is made, and `app` exists before `edits` takes it. The date in `now` matches `app.today`.
  LanguageScope language_;
  WidgetFrames h{{1000, 700}};
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  DateTime now{kToday, TimeOfDay::hms(10, 0)};
};

TEST_F(CalendarViewTest, ACellClickMovesTheAnchorAndADoubleClickAddsATaskThere) {
  frame();
  h.click(cell_point(17), body());
  EXPECT_EQ(app.calendar.day, Date::ymd(2026, 12, 17));
  EXPECT_FALSE(app.editor);

  double_click(cell_point(22));
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editor->task.start, Date::ymd(2026, 12, 22));
  // An open editor without an `editing_task` holds a new task; a chip click fills in the
  // identifier.
  EXPECT_FALSE(app.editing_task);
}

// The chip lies inside the cell of the 17th but takes the click for itself.
TEST_F(CalendarViewTest, AChipClickOpensItsTaskOnly) {
  app.model.tasks = {task_on(4, "Dentist", Date::ymd(2026, 12, 17))};
  frame();
  const std::optional<Vec2> chip = text_centre("Dentist", 12);
  ASSERT_TRUE(chip);
  h.click(*chip, body());
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editing_task, RecordId{4});
  // Had the cell received the click too, the anchor would now be the 17th.
  EXPECT_EQ(app.calendar.day, kAnchor);
}

// The tasks fall on separate days, so no chip is hidden behind a "more" button.
TEST_F(CalendarViewTest, ChipsShowWhatTheDayHolds) {
  const Palette palette = read_palette();
  Task high = task_on(1, "Urgent", Date::ymd(2026, 12, 9));
  high.priority = Priority::High;
  Task done = task_on(2, "Finished", Date::ymd(2026, 12, 10));
  done.completed = true;
  app.model.tasks = {high, done, task_on(3, "Report", Date::ymd(2026, 12, 1), Date::ymd(2026, 12, 11))};
  frame();

  // A High task without project: a danger stripe on a chip tinted toward the faint text.
  const auto rects = h.painted().all<PaintedFilledRect>();
  const bool stripe = std::any_of(rects.begin(), rects.end(), [&](const PaintedFilledRect& r) {
    return r.fill == palette.danger && r.rect.width() == 3;
  });
  EXPECT_TRUE(stripe);
  // None of the three tasks has a project, so any of their chips can satisfy this check of the
  // tint and the height.
  const bool faint_chip = std::any_of(rects.begin(), rects.end(), [&](const PaintedFilledRect& r) {
    return r.fill == mix_color(palette.background, palette.text_faint, 0.18f) && r.rect.height() == 21;
  });
  EXPECT_TRUE(faint_chip);
  // A completed chip is faint and struck through.
  const auto texts = h.painted().all<PaintedText>();
  const auto finished =
      std::find_if(texts.begin(), texts.end(), [](const PaintedText& t) { return t.text == "Finished"; });
  ASSERT_NE(finished, texts.end());
  EXPECT_EQ(finished->color, palette.text_faint);
  const auto lines = h.painted().all<PaintedPolyline>();
  // The strike is a two-point line that starts at the title's left edge and lies between the top
  // and bottom of its text.
  const bool struck = std::any_of(lines.begin(), lines.end(), [&](const PaintedPolyline& l) {
    return l.points.size() == 2 && l.points[0].y > finished->top_left.y &&
           l.points[0].y < finished->top_left.y + finished->size.y && l.points[0].x == finished->top_left.x;
  });
  EXPECT_TRUE(struck);
  // Due on a day it does not start on.
  EXPECT_TRUE(text_centre("Due · Report", 12));
  // The match is on the whole text, so "Due · Report" on the 11th cannot stand in for the plain
  // chip on the 1st.
  EXPECT_TRUE(text_centre("Report", 12));
}

TEST_F(CalendarViewTest, TheWeekdayHeaderIsAPlainLabel) {
  const Palette palette = read_palette();
  FontChoice body;
  // The style is reached through a `Ui`, so the expected font is read inside a frame of its own.
  h.frame([&](GuiContext&, Ui& ui) { body = ui.style().font(TextStyle::Body); });
  frame();
  // One working day and one weekend day, which shows that the weekend gets no colour of its own
  // here.
  for (const char* name : {"Mon", "Sun"}) {
    const auto texts = h.painted().all<PaintedText>();
    const auto header = std::find_if(texts.begin(), texts.end(), [&](const PaintedText& t) { return t.text == name; });
    ASSERT_NE(header, texts.end()) << name;
    EXPECT_EQ(header->color, palette.text) << name;
    EXPECT_EQ(header->font.size, body.size) << name;
  }
}

TEST_F(CalendarViewTest, TodayHasItsDiscEvenOutsideTheAnchorsMonth) {
  // January 2027's grid starts on Monday 28 December.
  app.calendar.day = Date::ymd(2027, 1, 20);
  // `now` still says the 15th, so the disc is seen to follow `app.today`.
  app.today = Date::ymd(2026, 12, 29);
  frame();
  const Palette palette = read_palette();
  const auto discs = h.painted().all<PaintedDisc>();
  const auto texts = h.painted().all<PaintedText>();
  const bool found = std::any_of(texts.begin(), texts.end(), [&](const PaintedText& t) {
    // The grid also holds 29 January; the colour for text on the accent tells today's number from
    // that one.
    if (t.text != "29" || t.color != palette.on_accent) return false;
    const Vec2 centre = t.top_left + t.size * 0.5f;
    return std::any_of(discs.begin(), discs.end(), [&](const PaintedDisc& d) {
      // Just the horizontal centres are compared, to a hundredth of a point.
      return d.radius == 10 && d.fill == palette.accent && std::abs(d.center.x - centre.x) < 0.01f;
    });
  });
  EXPECT_TRUE(found);
}

TEST_F(CalendarViewTest, ShortCellsShowADotAndOpenTheirDayPopup) {
  // 500 high leaves cells under 51 points for five rows of December.
  h.resize({1000, 330});
  app.model.tasks = {task_on(1, "Call", Date::ymd(2026, 12, 17)), task_on(2, "Write", Date::ymd(2026, 12, 17))};
  frame();
  // At this height the titles are not painted in the cell, so finding them later proves that the
  // popup is open.
  EXPECT_FALSE(text_centre("Call", 12));
  const std::optional<Vec2> number = text_centre("17", 13);
  ASSERT_TRUE(number);
  h.click({number->x - 20, number->y}, body());
  // The click opens the popup; this frame gives it the chance to draw its chips.
  h.frame(body());
  EXPECT_TRUE(text_centre("Call", 12));
  EXPECT_TRUE(text_centre("Write", 12));
  // The click that opens the popup also makes its day the anchor.
  EXPECT_EQ(app.calendar.day, Date::ymd(2026, 12, 17));
}

// A cell with more tasks than chips: its "N more" opens the rest in a popup at least the
// popups' minimum wide, although the cell is narrower.
TEST_F(CalendarViewTest, TheMoreButtonOpensAPopupWiderThanItsCell) {
  for (RecordId id = 1; id <= 8; ++id) app.model.tasks.push_back(task_on(id, "Item " + std::to_string(id), kAnchor));
  frame();
  const AccessEntry* more = nullptr;
  // The last label ending in " more" is kept. `more` points into the entries of the frame just
  // drawn and is not read again after the click.
  for (const AccessEntry& entry : h.state().accessibility.entries())
    if (entry.label.ends_with(" more")) more = &entry;
  ASSERT_TRUE(more) << "the cell shows fewer chips than tasks";
  const float button_width = more->rect.width();
  // A precondition: with a button already as wide as the minimum, the width check at the end would
  // prove nothing.
  ASSERT_LT(button_width, kPopupMinWidth);
  h.click(more->rect.center(), body());
  frame();
  frame();
  ASSERT_NE(h.state().open_popup, 0u);
  EXPECT_TRUE(text_centre("Item 8", 12)) << "the hidden tasks";
  const auto popup = h.state().popup_rect(h.state().open_popup);
  ASSERT_TRUE(popup);
  // The popup's rectangle includes its margin on both sides, hence twice the margin on top of the
  // minimum content width.
  EXPECT_GE(popup->width(), kPopupMinWidth + 2 * popup_margin(h.state().styles.current()));
}

TEST_F(CalendarViewTest, DraggingAChipMovesTheTaskWithOneUndo) {
  app.model.tasks = {task_on(5, "Move me", Date::ymd(2026, 12, 17), Date::ymd(2026, 12, 18))};
  frame();
  const std::optional<Vec2> chip = text_centre("Move me", 12);
  ASSERT_TRUE(chip);
  const Vec2 target = cell_point(22);
  // The short move after the press turns it into a drag. The pointer then rests on the target for
  // a second frame, so the target has seen the drag before the release.
  h.move_to(*chip, body());
  h.press(*chip, body());
  h.move_to({chip->x + 20, chip->y + 5}, body());
  h.move_to(target, body());
  h.move_to(target, body());
  h.release(body());
  const Task* moved = app.model.find_task(5);
  ASSERT_NE(moved, nullptr);
  // Both dates shift by the same five days: 17 to 22 for the start and 18 to 23 for the due date,
  // so the task keeps its length.
  EXPECT_EQ(moved->start, Date::ymd(2026, 12, 22));
  EXPECT_EQ(moved->due, Date::ymd(2026, 12, 23));
  ASSERT_TRUE(app.undo);
  // Undo holds the plan from before the drop.
  EXPECT_EQ(app.undo->find_task(5)->start, Date::ymd(2026, 12, 17));
  // A drag that ends on a cell must not count as a click on the chip.
  EXPECT_FALSE(app.editor);
}

// The toolbar's buttons around "Today": the arrows 30 wide, 8 apart from its 4-point padding.
struct ToolbarPoints {
  Vec2 previous;
  Vec2 today;
  Vec2 next;
};

// Adds the toolbar's positions and a complete drag gesture to the calendar fixture.
class CalendarToolbarTest : public CalendarViewTest {
 protected:
  // Draws a frame first, so the points fit the mode and day set just before. They are measured
  // from the painted "Today": 4 of padding, 8 of gap and half of a 30-point arrow put an arrow's
  // centre 27 points from the text's edge.
  ToolbarPoints toolbar() {
    frame();
    const auto texts = h.painted().all<PaintedText>();
    const auto today = std::find_if(texts.begin(), texts.end(), [](const PaintedText& t) { return t.text == "Today"; });
    EXPECT_NE(today, texts.end());
    // `EXPECT_NE` does not stop the function, so the end iterator must not be read below.
    if (today == texts.end()) return {};
    const float y = today->top_left.y + today->size.y / 2;
    return {{today->top_left.x - 4 - 8 - 15, y},
            {today->top_left.x + today->size.x / 2, y},
            {today->top_left.x + today->size.x + 4 + 8 + 15, y}};
  }
  // The same gesture as for a chip dropped on a cell: a short move to start the drag, then two
  // frames on the target before the release.
  void drag(Vec2 from, Vec2 to) {
    h.move_to(from, body());
    h.press(from, body());
    h.move_to({from.x + 20, from.y + 5}, body());
    h.move_to(to, body());
    h.move_to(to, body());
    h.release(body());
  }
};

TEST_F(CalendarToolbarTest, ArrowsStepByTheModeAndTodayComesBack) {
  struct Case {
    CalendarMode mode;
    Date from;
    bool forward;
    Date to;
  };
  // A month step keeps the day number where it can and otherwise takes the month's last day: 31
  // January 2027 goes to 28 February. A week step is seven days and a day step is one.
  const std::vector<Case> cases = {
      {CalendarMode::Month, Date::ymd(2027, 1, 31), true, Date::ymd(2027, 2, 28)},
      {CalendarMode::Month, Date::ymd(2026, 3, 31), false, Date::ymd(2026, 2, 28)},
      {CalendarMode::Week, Date::ymd(2026, 12, 14), true, Date::ymd(2026, 12, 21)},
      {CalendarMode::Day, Date::ymd(2026, 12, 14), false, Date::ymd(2026, 12, 13)},
  };
  for (const Case& c : cases) {
    app.calendar.mode = c.mode;
    app.calendar.day = c.from;
    const ToolbarPoints points = toolbar();
    h.click(c.forward ? points.next : points.previous, body());
    EXPECT_EQ(app.calendar.day, c.to) << c.from.to_string();
  }
  // The last case left the calendar on 13 December, so reaching the 15th is the button's doing.
  h.click(toolbar().today, body());
  EXPECT_EQ(app.calendar.day, kToday);
}

TEST_F(CalendarToolbarTest, FilterPicksAProjectAndFallsBackWhenItIsGone) {
  app.model.projects = {Project{1, "Work", "", std::nullopt}};
  Task work = task_on(1, "Work task", Date::ymd(2026, 12, 16));
  work.project = 1;
  app.model.tasks = {work, task_on(2, "Loose task", Date::ymd(2026, 12, 16))};
  frame();
  const auto texts = h.painted().all<PaintedText>();
  const auto filter = std::find_if(texts.begin(), texts.end(), [](const PaintedText& t) { return t.text == "Filter"; });
  ASSERT_NE(filter, texts.end());
  h.click(filter->top_left + filter->size * 0.5f, body());
  h.frame(body());
  // Size 14 finds the popup's row; the chip "Work task" differs in both text and size.
  const std::optional<Vec2> row = text_centre("Work", 14);
  ASSERT_TRUE(row);
  EXPECT_TRUE(text_centre("All projects", 14));
  EXPECT_TRUE(text_centre("No project", 14));
  EXPECT_TRUE(text_centre("Show completed", 14));
  h.click(*row, body());
  h.frame(body());
  EXPECT_EQ(app.calendar.filter.project, CalendarProjectFilter::of_project(1));
  EXPECT_TRUE(text_centre("Work task", 12));
  EXPECT_FALSE(text_centre("Loose task", 12));

  // The task still names project 1, but the plan no longer has it. Drawing the body resets the
  // filter, and the task without a project is visible again.
  app.model.projects.clear();
  frame();
  EXPECT_EQ(app.calendar.filter.project, CalendarProjectFilter::all_projects());
  EXPECT_TRUE(text_centre("Loose task", 12));
}

// The Filter button's dot follows the filter the grid applies in the same frame: a filter on
// a deleted project has fallen back before the button is drawn.
TEST_F(CalendarToolbarTest, TheFilterDotIsNeverAFrameBehindTheFallback) {
  // Reads the frame drawn last. Without the button the check fails and the result is false.
  const auto filter_dot = [&] {
    const AccessEntry* button = h.state().accessibility.find_label("Filter");
    EXPECT_TRUE(button);
    return button != nullptr && testing::painted_attention_dot(h.painted(), button->rect);
  };
  app.model.projects = {Project{1, "Work", "", std::nullopt}};
  app.calendar.filter.project = CalendarProjectFilter::of_project(1);
  frame();
  EXPECT_TRUE(filter_dot()) << "a project filter";
  app.model.projects.clear();
  // Exactly one frame: a second would hide a dot that lags behind the filter.
  frame();
  EXPECT_EQ(app.calendar.filter.project, CalendarProjectFilter::all_projects());
  EXPECT_FALSE(filter_dot()) << "the first frame without the project";
  // Hiding completed tasks lights the dot by itself, with all projects shown.
  app.calendar.filter.show_completed = false;
  frame();
  EXPECT_TRUE(filter_dot()) << "completed tasks hidden";
}

TEST_F(CalendarToolbarTest, TheNextArrowTakesDropsInDayModeOnly) {
  app.model.tasks = {task_on(3, "Errand", kAnchor)};
  for (const CalendarMode mode : {CalendarMode::Week, CalendarMode::Day}) {
    app.calendar.mode = mode;
    // The day and the task's start are set anew, so neither mode begins from the result of the
    // other.
    app.calendar.day = kAnchor;
    app.model.tasks[0].start = kAnchor;
    const ToolbarPoints points = toolbar();
    const std::optional<Vec2> chip = text_centre("Errand", 12);
    ASSERT_TRUE(chip);
    drag(*chip, points.next);
    const bool day = mode == CalendarMode::Day;
    // In Day mode both the task and the calendar go to 15 December; in Week mode both stay on the
    // 14th.
    EXPECT_EQ(app.model.tasks[0].start, day ? *kAnchor.succ() : kAnchor);
    EXPECT_EQ(app.calendar.day, day ? *kAnchor.succ() : kAnchor);
  }
}

TEST_F(CalendarToolbarTest, ADropOnTodayMovesTheTaskAndTheCalendarThere) {
  // November's grid ends before 15 December, so the new date cannot come from a drop on that day's
  // cell.
  app.calendar.day = Date::ymd(2026, 11, 20);
  app.model.tasks = {task_on(6, "Late", Date::ymd(2026, 11, 20))};
  const ToolbarPoints points = toolbar();
  const std::optional<Vec2> chip = text_centre("Late", 12);
  ASSERT_TRUE(chip);
  drag(*chip, points.today);
  EXPECT_EQ(app.model.tasks[0].start, kToday);
  EXPECT_EQ(app.calendar.day, kToday);
}

// A task moves by a date it has: the one without a due date cannot be dragged by it, and `Fixed`
// refuses even a task with both dates.
TEST_F(CalendarViewTest, DraggableOnlyWhatMayMove) {
  Task task = task_on(1, "T", Date::ymd(2026, 12, 17), Date::ymd(2026, 12, 20));
  EXPECT_TRUE(task_movable(task, TaskDragKind::Start));
  EXPECT_TRUE(task_movable(task, TaskDragKind::Due));
  EXPECT_FALSE(task_movable(task, TaskDragKind::Fixed));
  EXPECT_FALSE(task_movable(task_on(2, "No due", Date::ymd(2026, 12, 17)), TaskDragKind::Due));
  // The unary plus turns each lambda into a plain function pointer, which gives the list one
  // element type.
  for (auto change :
       {+[](Task& t) { t.completed = true; }, +[](Task& t) { t.archived = Date::ymd(2026, 12, 1); },
        +[](Task& t) { t.trashed = Date::ymd(2026, 12, 1); }, +[](Task& t) { t.repeat_template = true; }}) {
    // A fresh copy each time, so every state blocks the move on its own.
    Task changed = task;
    change(changed);
    EXPECT_FALSE(task_movable(changed, TaskDragKind::Start));
  }
}

// On a window with little room left the week's scroll area takes that room and no more.
TEST(CalendarWeekAreaTest, TheWeekAreaIsNeverTallerThanTheRoomLeft) {
  LanguageScope language(Language::English);
  for (const float height : {40.0f, 300.0f}) {
    SCOPED_TRACE(height);
    // A new window and app for each height, so no size or scroll position carries over.
    WidgetFrames frames{{1000, height}};
    WorkspaceApp app;
    WorkspaceEdits edits{app};
    app.view = ViewKind::Calendar;
    app.today = kToday;
    app.calendar.day = kAnchor;
    app.calendar.mode = CalendarMode::Week;
    float room = 0;
    const FrameBody body = [&](GuiContext& context, Ui& ui) {
      // Taken before the body is drawn, because drawing uses the room up.
      room = ui.available_height();
      show_calendar_body_at(edits, context, ui, DateTime{kToday, TimeOfDay::hms(10, 0)});
    };
    frames.frame(body);
    // The second frame lets sizes settle; `room` and the scroll area are then both read from it.
    frames.frame(body);
    const ImGuiWindow* area = testing::drawn_scroll_area("calendar-columns");
    ASSERT_NE(area, nullptr);
    EXPECT_LE(area->Size.y, room);
    if (height < 64) {
      EXPECT_LT(area->Size.y, 64) << "no floor of its own";
    } else {
      EXPECT_LE(area->Pos.y + area->Size.y, height) << "inside the window";
      EXPECT_GT(area->Size.y, height / 2) << "the room that is left";
    }
  }
}

}  // namespace
}  // namespace planner::workspace

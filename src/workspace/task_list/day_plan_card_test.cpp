/*
 * Tests the day plan card, its actions and its schedule cache. The fixture draws the real card in
 * recorded widget frames, finds texts and fills among the painted shapes, and clicks or drags at
 * their positions, so a test has to draw before it can look anything up. Expectations then read
 * the app's plan, undo snapshot, editor and notice. The plain tests at the end skip the drawing
 * and call apply_day_plan_action or today_day_schedule directly.
 */
#include "workspace/task_list/day_plan_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "workspace/components/edit_submission.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/task_list/testing/day_task.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

const Date kToday = Date::ymd(2026, 12, 14);

// Tasks start today unless a test says otherwise, which is what makes them movable and puts them
// in today's schedule.
Task day_task(RecordId id, std::string title, std::optional<TimeOfDay> time, std::optional<std::uint32_t> estimate,
              std::optional<Date> start = kToday) {
  return testing::day_task(id, std::move(title), time, estimate, start);
}

// The palette is published and recording switched on before any frame is drawn. Colours can then
// be compared with the fixture's own palette, and painted() has shapes to search.
class DayPlanCardTest : public ::testing::Test {
 protected:
  DayPlanCardTest() : h({1000, 700}) {
    publish_palette(palette);
    app.today = kToday;
    app.view = ViewKind::Today;
    h.record(true);
  }

  // Captures the fixture, so the same body can be drawn again after the plan has changed and shows
  // the new state.
  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) {
      (void)fixed_width_column(ui, 800, 0, [&](Ui& column) { day_plan_section(edits, context, column); });
    };
  }
  // Two frames are drawn, so the lookups that follow read a settled layout rather than the very
  // first pass.
  void show() {
    h.frame(body());
    h.frame(body());
  }
  std::optional<PaintedText> text(std::string_view exact) const {
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == exact) return t;
    return std::nullopt;
  }
  bool shows(std::string_view exact) const { return text(exact).has_value(); }
  // Reads the last recorded frame. A text that isn't there fails the test but still returns a
  // point, so the test carries on without dereferencing an empty optional.
  Vec2 centre_of(std::string_view exact) const {
    const std::optional<PaintedText> t = text(exact);
    EXPECT_TRUE(t) << exact;
    return t ? t->top_left + t->size * 0.5f : Vec2{};
  }
  // The n-th text painted exactly so.
  Vec2 centre_of_nth(std::string_view exact, std::size_t n) const {
    // The counter advances only on matching texts, because the comparison comes first in the
    // condition; n starts at 0 in painting order, so the strip's block titles count before the
    // rows.
    std::size_t seen = 0;
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == exact && seen++ == n) return t.top_left + t.size * 0.5f;
    ADD_FAILURE() << exact << " #" << n;
    return {};
  }
  // The strip's track, found by its fill.
  std::optional<Rect> track() const {
    // The track reaches from 24 to 60 points below the strip's top, hence the height of 36, which
    // tells it from other fills of the same colour.
    for (const PaintedFilledRect& r : h.painted().all<PaintedFilledRect>())
      if (r.fill == palette.input_background && r.rect.height() == 36) return r.rect;
    return std::nullopt;
  }
  void drag(Vec2 from, Vec2 to) { h.drag(from, to, body()); }

  const LanguageScope english_{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  WorkspaceApp app;
  // Holds on to app, so app must be declared before it.
  WorkspaceEdits edits{app};
  WidgetFrames h;
};

TEST_F(DayPlanCardTest, DayWithoutBlocksShowsTheWorkingHoursSummaryHintAndLists) {
  app.model.tasks = {day_task(1, "Tidy the desk", std::nullopt, std::nullopt)};
  show();
  EXPECT_TRUE(shows("Day plan"));
  EXPECT_TRUE(shows("Work hours · 09:00–17:00"));
  EXPECT_TRUE(shows("Busy: 0 min"));
  // An unestimated task takes no minutes, so all 8 * 60 = 480 working minutes stay free.
  EXPECT_TRUE(shows("Free: 480 min"));
  EXPECT_FALSE(shows("Overload: 0 min"));
  EXPECT_TRUE(shows("Drag an entry onto the timeline, or click it to enter a time."));
  EXPECT_TRUE(shows("No estimate"));
  EXPECT_TRUE(shows("Tidy the desk"));
  // The legend needs a block or a marker on the strip, and a task with neither time nor estimate
  // gives it none.
  EXPECT_FALSE(shows("Fixed"));
  EXPECT_FALSE(shows("Timed entries"));
  EXPECT_FALSE(shows("Flexible tasks"));
  const std::optional<Rect> strip = track();
  ASSERT_TRUE(strip);
  // The strip fills the whole width of the 800-point column from body().
  EXPECT_FLOAT_EQ(strip->width(), 800);
  EXPECT_TRUE(shows("09:00"));
  EXPECT_TRUE(shows("17:00"));
  ASSERT_TRUE(app.day_plan.schedule_cache);

  // Folded, the card keeps its summary only.
  h.click(centre_of("Day plan"), body());
  EXPECT_FALSE(app.day_plan.open);
  show();
  EXPECT_TRUE(shows("Work hours · 09:00–17:00"));
  EXPECT_FALSE(shows("Tidy the desk"));
  // Folding removes the strip as well as the rows, while the summary above it stays.
  EXPECT_FALSE(track());
}

TEST_F(DayPlanCardTest, OverloadAndLegendShowWhenThereIsSomethingOnTheStrip) {
  // The working day is cut to 09:00–10:00. The meeting takes 30 of its 60 minutes and leaves 30
  // for an essay of 90, so 60 minutes are overload.
  app.model.work_end = TimeOfDay::hms(10, 0);
  app.model.tasks = {day_task(1, "Meeting", TimeOfDay::hms(9, 0), 30), day_task(2, "Essay", std::nullopt, 90)};
  show();
  const std::optional<PaintedText> overload = text("Overload: 60 min");
  ASSERT_TRUE(overload);
  EXPECT_EQ(overload->color, palette.danger);
  EXPECT_TRUE(shows("Fixed"));
  // Both legend entries come together as soon as the strip holds anything, so "Suggested" shows
  // although the essay found no slot.
  EXPECT_TRUE(shows("Suggested"));
  EXPECT_TRUE(shows("Does not fit · 90 min"));
  EXPECT_TRUE(shows("09:00–09:30"));
}

TEST_F(DayPlanCardTest, ArrowsMoveFlexibleTasksInTheDayOrderAndStopAtTheEnds) {
  app.model.tasks = {day_task(1, "Draft", std::nullopt, 30), day_task(2, "Edit", std::nullopt, 30)};
  // Id 7 belongs to no task here; it is in the stored order to show that a move leaves foreign ids
  // where they are.
  app.model.day_order[kToday] = {7, 1, 2};
  show();
  // The first row's ↑ and the last row's ↓ are disabled.
  h.click(centre_of_nth("\u2191", 0), body());
  h.click(centre_of_nth("\u2193", 1), body());
  EXPECT_EQ(app.model.day_order[kToday], (std::vector<RecordId>{7, 1, 2}));
  // No undo snapshot means the disabled arrows did not even submit an edit that changes nothing.
  EXPECT_FALSE(app.undo);

  show();
  // The first ↓ belongs to "Draft" at position 0, so this asks for a move from 0 to 1.
  h.click(centre_of_nth("\u2193", 0), body());
  EXPECT_EQ(app.model.day_order[kToday], (std::vector<RecordId>{7, 2, 1}));
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(app.undo->day_order.at(kToday), (std::vector<RecordId>{7, 1, 2}));
  // The edit emptied the cache; the next frame shows the new order (in the rows, below the
  // blocks' titles on the strip).
  show();
  EXPECT_LT(centre_of_nth("Edit", 1).y, centre_of_nth("Draft", 1).y);
}

TEST_F(DayPlanCardTest, UnpinClearsTheTimeAndUndoBringsItBack) {
  app.model.tasks = {day_task(1, "Call the bank", TimeOfDay::hms(11, 0), 30)};
  show();
  EXPECT_TRUE(shows("11:00–11:30"));
  h.click(centre_of("Unpin"), body());
  // Unpinning goes through the same SetTime action as a drop, with no time in it.
  EXPECT_FALSE(app.model.find_task(1)->time);
  ASSERT_TRUE(app.undo);
  undo_last_change(app);
  EXPECT_EQ(app.model.find_task(1)->time, TimeOfDay::hms(11, 0));
}

TEST_F(DayPlanCardTest, DroppingARowOnTheStripGivesARoundedTime) {
  app.model.tasks = {day_task(1, "Write the report", std::nullopt, 45)};
  show();
  const std::optional<Rect> strip = track();
  ASSERT_TRUE(strip);
  // 09:00–17:00 over 800 points: 0.6 minutes a point; 10:32 rounds to 10:30.
  const float x = strip->min.x + (92.0f / 480) * strip->width();
  // The pointer lies 153.3 points into the track, which is minute 540 + 92 = 632. Since 632 / 5 =
  // 126.4 rounds to 126, the drop gives 630.
  drag(centre_of("Write the report"), {x, strip->center().y});
  EXPECT_EQ(app.model.find_task(1)->time, TimeOfDay::hms(10, 30));
  // The same title opens the editor on a click, so a drag must not count as one.
  EXPECT_FALSE(app.editor);
  ASSERT_TRUE(app.undo);
  // The snapshot holds the plan from before the drop, when the task had no time.
  EXPECT_FALSE(app.undo->find_task(1)->time);

  // Released away from the strip, nothing happens.
  undo_last_change(app);
  // The undo happened outside a frame, so the card is drawn again before centre_of looks for the
  // title.
  show();
  drag(centre_of("Write the report"), {strip->center().x, strip->max.y + 200});
  EXPECT_FALSE(app.model.find_task(1)->time);
}

TEST_F(DayPlanCardTest, AClickOnATitleOpensTheEditorOnItsDates) {
  app.model.tasks = {day_task(1, "Plan the trip", std::nullopt, std::nullopt)};
  show();
  h.click(centre_of("Plan the trip"), body());
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editing_task, RecordId{1});
  EXPECT_EQ(app.editor->open_section, EditorSection::Dates);
}

// Only a movable row's title opens its task on a click; any other title is a label that
// shows the whole title on hover and reports nothing. "Unpin" needs a movable timed row.
TEST_F(DayPlanCardTest, OnlyAMovableRowOpensOnAClickAndOnlyAMovableTimedOneOffersUnpin) {
  struct Case {
    const char* name;
    bool movable;
    bool has_time;
  };
  for (const Case& c : {Case{"movable with a time", true, true}, Case{"movable without a time", true, false},
                        Case{"fixed with a time", false, true}, Case{"fixed without a time", false, false}}) {
    SCOPED_TRACE(c.name);
    // The row is built by hand instead of by day_plan_lists, so the two flags can be combined
    // freely. Its position stays empty, because a row with one shows arrows in place of "Unpin".
    DayPlanRow row;
    row.task = 7;
    row.title = "Dentist";
    row.movable = c.movable;
    row.has_time = c.has_time;
    std::optional<DayPlanAction> action;
    const FrameBody draw = [&](GuiContext&, Ui& ui) {
      (void)fixed_width_column(ui, 800, 0, [&](Ui& column) {
        // Frames without a report leave the variable alone, so the extra frame after the click
        // cannot wipe out the result.
        if (auto reported = day_plan_row(column, row, kToday)) action = reported;
      });
    };
    h.frame(draw);
    h.frame(draw);
    EXPECT_EQ(shows("Unpin"), c.movable && c.has_time);
    const Vec2 title = centre_of("Dentist");
    h.move_to(title, draw);
    // The pointer has to rest on the title for another frame before the tooltip is checked.
    h.frame(draw);
    EXPECT_TRUE(h.state().shown_tooltip()) << "the whole title on hover";
    // Anything reported up to now is cleared, so what is checked below comes from the click.
    action.reset();
    h.click(title, draw);
    h.frame(draw);
    if (!c.movable) {
      EXPECT_FALSE(action);
      continue;
    }
    ASSERT_TRUE(action);
    ASSERT_TRUE(std::holds_alternative<DayPlanAction::Open>(action->value));
    EXPECT_EQ(std::get<DayPlanAction::Open>(action->value).task, RecordId{7});
  }
}

TEST(DayPlanActionTest, SetTimeChangesOnlyAnOpenTaskOfTodayWhoseTimeChanges) {
  const LanguageScope english(Language::English);
  struct Case {
    const char* name;
    Task task;
    std::optional<TimeOfDay> time;
    bool changes;
  };
  Task template_task = day_task(1, "Template", TimeOfDay::hms(9, 0), 30);
  template_task.repeat_template = true;
  Task deferred = day_task(1, "Deferred", TimeOfDay::hms(9, 0), 30);
  deferred.deferred = true;
  Task done = day_task(1, "Done", TimeOfDay::hms(9, 0), 30);
  done.completed = true;
  // The first two cases ask for the time the task already has. The next four have a task that
  // day_plan_movable refuses, such as the overdue one, which starts a day before today. The last
  // two pass both checks.
  const std::vector<Case> cases = {
      {"the same time", day_task(1, "Same", TimeOfDay::hms(9, 0), 30), TimeOfDay::hms(9, 0), false},
      {"unpin without a time", day_task(1, "Loose", std::nullopt, 30), std::nullopt, false},
      {"unpin a template", template_task, std::nullopt, false},
      {"unpin a deferred task", deferred, std::nullopt, false},
      {"a completed task", done, TimeOfDay::hms(10, 0), false},
      {"an overdue task", day_task(1, "Late", std::nullopt, 30, *kToday.pred()), TimeOfDay::hms(10, 0), false},
      {"a new time", day_task(1, "Move", TimeOfDay::hms(9, 0), 30), TimeOfDay::hms(10, 0), true},
      {"unpinned", day_task(1, "Free", TimeOfDay::hms(9, 0), 30), std::nullopt, true},
  };
  for (const Case& c : cases) {
    WorkspaceApp app;
    WorkspaceEdits edits{app};
    app.today = kToday;
    app.model.tasks = {c.task};
    const DayPlanSchedule schedule = build_day_schedule(app.model, kToday);
    apply_day_plan_action(edits, schedule, DayPlanAction{DayPlanAction::SetTime{1, c.time}});
    EXPECT_EQ(app.model.find_task(1)->time, c.changes ? c.time : c.task.time) << c.name;
    // Catches an edit that was submitted without changing the time, which the comparison above
    // would miss.
    EXPECT_EQ(app.undo != nullptr, c.changes) << c.name;
    // A refused action stays silent; the notice is kept for drafts that fail validation.
    EXPECT_FALSE(app.notice) << c.name;
  }
}

TEST(DayPlanActionTest, ADraftThatDoesNotValidateLeavesThePlanAndSaysWhy) {
  const LanguageScope english(Language::English);
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  app.today = kToday;
  // The title is nothing but spaces, which makes the draft invalid although the task is movable
  // and the time is new.
  app.model.tasks = {day_task(1, "   ", std::nullopt, 30)};
  const Plan before = app.model;
  const DayPlanSchedule schedule = build_day_schedule(app.model, kToday);
  // Filled by hand, so that the last check can tell that a rejected action leaves the cache in
  // place.
  app.day_plan.schedule_cache = schedule;
  apply_day_plan_action(edits, schedule, DayPlanAction{DayPlanAction::SetTime{1, TimeOfDay::hms(10, 0)}});
  EXPECT_EQ(app.model, before);
  EXPECT_FALSE(app.undo);
  ASSERT_TRUE(app.notice);
  EXPECT_FALSE(app.notice->empty());
  EXPECT_TRUE(app.day_plan.schedule_cache);
}

TEST(DayPlanCacheTest, DroppedWheneverTheVisiblePlanIsReplacedOrAnEditSubmitted) {
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  app.today = kToday;
  app.model.tasks = {day_task(1, "One", std::nullopt, 30)};
  // The reference points into the cache, so it is read here and not again once the cache has been
  // dropped.
  const DayPlanSchedule& built = today_day_schedule(app.day_plan, app.model, app.today);
  EXPECT_EQ(built.plan.flexible, (std::vector<RecordId>{1}));
  EXPECT_TRUE(app.day_plan.schedule_cache);

  replace_visible_model(app, Plan{});
  EXPECT_FALSE(app.day_plan.schedule_cache);

  (void)today_day_schedule(app.day_plan, app.model, app.today);
  (void)submit_desktop_edit(app, std::nullopt);
  // The cache was filled again just before the submission, so this is not merely the result of the
  // earlier replacement.
  EXPECT_FALSE(app.day_plan.schedule_cache);

  // A cache of another day is built again for today.
  app.day_plan.schedule_cache = build_day_schedule(app.model, *kToday.pred());
  // The cache is present but dated yesterday, so the date comparison alone has to trigger the
  // rebuild.
  EXPECT_EQ(today_day_schedule(app.day_plan, app.model, app.today).plan.date, kToday);
}

}  // namespace
}  // namespace planner::workspace

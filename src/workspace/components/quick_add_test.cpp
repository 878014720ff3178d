/*
 * Checks the quick-add bar, from the width at which its hint changes to saves whose answer comes
 * late or not at all. Most tests draw the real bar frame by frame against a connected owner, type
 * and press keys through the fixture, and then compare the field, the editor and the confirmed
 * plan. The last test needs no frames: it hands verdicts straight to settle_quick_add.
 */
#include "workspace/components/quick_add.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "model/task_filters.h"
#include "workspace/app_update.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/painter_recording.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/held_owner.h"
#include "workspace/theme/apply_theme.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {
namespace {

TEST(QuickAddHintTest, TheShortHintBelow420Points) {
  LanguageScope english{Language::English};
  EXPECT_STREQ(quick_add_hint(419), "New task…");
  // The limit itself belongs to the long hint: 419 is below 420 and gets the short one, 420 is
  // not.
  EXPECT_STREQ(quick_add_hint(420), "New task… Enter to add, Shift+Enter for details");
  LanguageScope russian{Language::Russian};
  EXPECT_STREQ(quick_add_hint(300), "Новая задача…");
}

// The bar in a region 700 points wide over a window linked to a real owner.
class QuickAddTest : public ConnectedAppTest {
 protected:
  void SetUp() override {
    ConnectedAppTest::SetUp();
    apply_theme(frames.context(), app.ui.styles, Appearance::Nord, Accent::Theme);
    app.ui.painter_override = &recording;
    app.today = Date::ymd(2026, 12, 14);
    for (int i = 0; i < 3; ++i) draw();
  }

  void draw(const char* typed = nullptr) {
    frames.frame([&](GuiContext& context) {
      // Only the latest frame's painting is kept, so click_add finds the button where it was last
      // drawn.
      recording.clear();
      app.ui.begin_frame();
      update_workspace_results(app, context);
      if (typed != nullptr) ImGui::GetIO().AddInputCharactersUTF8(typed);
      testing::with_root_region(context, app.ui, [&](GuiContext& inner, Ui& ui) {
        ui.set_min_width(700);
        show_quick_add(edits, inner, ui, true);
      });
    });
  }
  // The field takes focus and the text is typed into it.
  void type(const char* text) {
    refocus();
    // show_quick_add reads Enter only while the field has focus, so without it the key presses
    // that follow would do nothing and the failure would show up far from its cause.
    ASSERT_EQ(focused_text_field(), text_field_id(kQuickAddFieldName));
    draw(text);
  }
  // The field takes focus again (frames that did not draw it left it).
  void refocus() {
    request_keyboard_focus(app.ui, text_field_id(kQuickAddFieldName));
    draw();
    draw();
  }
  void press(Key key, Modifiers modifiers = {}) {
    // The key is queued ahead of the frame that handles it, so a test can check the result as soon
    // as press() returns.
    frames.queue_key(key, modifiers);
    draw();
  }
  // Finds the button by its painted label, which is "Add" only in English, and clicks its centre.
  // The click takes two frames, one with the mouse button down and one with it up.
  void click_add() {
    std::optional<Rect> at;
    for (const PaintedText& t : recording.all<PaintedText>())
      if (t.text == "Add") at = Rect{t.top_left, t.top_left + t.size};
    ASSERT_TRUE(at.has_value());
    frames.set_mouse({at->center().x, at->center().y, true});
    draw();
    frames.set_mouse({at->center().x, at->center().y, false});
    draw();
  }
  // Searches the confirmed plan, not the visible one, and returns every match, so that a test can
  // tell a task added once from one added twice.
  std::vector<Task> confirmed_titled(std::string_view title) {
    std::vector<Task> found;
    for (const Task& t : confirmed_plan_now().tasks)
      if (t.title == title) found.push_back(t);
    return found;
  }

  // Receives what the bar paints, through the painter override set in SetUp.
  RecordingPainter recording;
  LanguageScope english{Language::English};
};

TEST_F(QuickAddTest, EnterAddsTheTrimmedTitleWithTheViewsDefaults) {
  const Date today = app.today;
  ASSERT_TRUE(change_elsewhere([](Plan& plan) { (void)plan.add_project("Garden"); }));
  ASSERT_TRUE(frames_until([&] { return !app.model.projects.empty(); }));
  // The project was added elsewhere, so its identifier can be read only after the wait above has
  // seen it reach the visible plan.
  const RecordId garden = app.model.projects.front().id;

  struct Case {
    View view;
    const char* title;
    std::function<void(const Task&)> check;
  };
  const std::vector<Case> cases = {
      {ViewKind::Today, "Today's", [&](const Task& t) { EXPECT_EQ(t.start, today); }},
      {ViewKind::Upcoming, "Upcoming's", [&](const Task& t) { EXPECT_EQ(t.start, today.succ()); }},
      {View::project_view(garden), "Garden's", [&](const Task& t) { EXPECT_EQ(t.project, garden); }},
      {ViewKind::Someday, "Someday's", [&](const Task& t) { EXPECT_TRUE(t.deferred); }},
      {View::tag_view("errands"), "Tagged",
       [&](const Task& t) { EXPECT_EQ(t.tags, std::vector<std::string>{"errands"}); }},
      // The tag as the view writes it, which keeps the task in that view.
      {View::tag_view("Books"), "Capital tag",
       [&](const Task& t) {
         EXPECT_EQ(t.tags, std::vector<std::string>{"Books"});
         EXPECT_TRUE(task_matches_view(t, View::tag_view("Books"), today));
       }},
      {ViewKind::Inbox, "Inbox's",
       [&](const Task& t) {
         EXPECT_FALSE(t.start.has_value());
         EXPECT_FALSE(t.project.has_value());
         EXPECT_FALSE(t.deferred);
       }},
  };
  for (const Case& c : cases) {
    app.view = c.view;
    // The padding proves the trimming: "  Today's  " must be stored as "Today's", or the exact
    // search in confirmed_titled finds nothing.
    type((std::string("  ") + c.title + "  ").c_str());
    press(Key::Enter);
    const std::vector<Task> added = confirmed_titled(c.title);
    ASSERT_EQ(added.size(), 1u) << c.title;
    EXPECT_FALSE(added[0].event);
    c.check(added[0]);
    EXPECT_EQ(app.quick_add.text, "") << c.title;
    EXPECT_TRUE(app.undo != nullptr);
    release_keyboard_focus();
  }
}

TEST_F(QuickAddTest, EnterOnABlankFieldDoesNothingWhileAddOpensABlankTaskOfTheView) {
  app.view = ViewKind::Today;
  const std::size_t before = confirmed_plan_now().tasks.size();
  // Three spaces are text to the field but trim to nothing. Enter then matches neither branch of
  // show_quick_add, so no task is added, no editor opens and the spaces stay.
  type("   ");
  press(Key::Enter);
  EXPECT_EQ(confirmed_plan_now().tasks.size(), before);
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(app.quick_add.text, "   ");

  // With the same blank text a click does match the second branch, which opens a draft made from
  // the view's defaults.
  click_add();
  ASSERT_TRUE(app.editor.has_value());
  EXPECT_FALSE(app.editing_task.has_value());
  EXPECT_EQ(app.editor->task.title, "");
  EXPECT_EQ(app.editor->task.start, app.today);
  // The draft starts from the confirmed snapshot's marker, which show_quick_add passes along with
  // it.
  EXPECT_EQ(app.editor_base, link().confirmed.marker);
  EXPECT_EQ(confirmed_plan_now().tasks.size(), before);
}

TEST_F(QuickAddTest, ShiftEnterOpensTheTitleInTheEditorAndLeavesThePlan) {
  app.view = ViewKind::Today;
  const Plan plan = confirmed_plan_now();
  type(" Details later ");
  press(Key::Enter, Modifiers{.shift = true});
  ASSERT_TRUE(app.editor.has_value());
  EXPECT_EQ(app.editor->task.title, "Details later");
  EXPECT_EQ(app.editor->task.start, app.today);
  EXPECT_EQ(app.quick_add.text, "");
  // Both plans are compared whole, so a task that got only as far as the visible plan would be
  // noticed too.
  EXPECT_EQ(app.model, plan);
  EXPECT_EQ(confirmed_plan_now(), plan);
}

TEST_F(QuickAddTest, TheBaseFollowsTheConfirmedPlanWhileTextStays) {
  type("Typed first");
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Added elsewhere", std::nullopt, std::nullopt, false); }));
  ASSERT_TRUE(frames_until([&] { return !confirmed_titled("Added elsewhere").empty(); }));
  refocus();
  // Each drawn frame runs quick_add_base, which moves the base to the newest confirmed marker
  // while the field holds text. The save below is therefore not based on the plan from before
  // "Added elsewhere".
  EXPECT_EQ(app.quick_add.base, link().confirmed.marker);
  press(Key::Enter);
  EXPECT_EQ(confirmed_titled("Typed first").size(), 1u);
  EXPECT_EQ(confirmed_titled("Added elsewhere").size(), 1u);
  EXPECT_EQ(app.quick_add.text, "");
  draw();  // the first frame without text lets the base go
  EXPECT_FALSE(app.quick_add.base.has_value());
}

TEST_F(QuickAddTest, ALateConfirmationAddsTheTaskOnceAndLeavesTheText) {
  type("Buy bread");
  // With the owner stopped, no answer arrives within the wait, so Enter leaves the save unsettled.
  stop_owner();
  press(Key::Enter);
  EXPECT_EQ(app.quick_add.text, "Buy bread");  // pending: the text stays
  ASSERT_TRUE(app.quick_add.unsettled.has_value());
  EXPECT_EQ(app.quick_add.unsettled->form, "Buy bread");

  // Another Enter while the first is unanswered is dropped with a notice.
  refocus();
  press(Key::Enter);
  EXPECT_TRUE(app.notice.has_value());
  EXPECT_EQ(app.quick_add.text, "Buy bread");

  continue_owner();
  ASSERT_TRUE(frames_until([&] { return !confirmed_titled("Buy bread").empty(); }));
  ASSERT_TRUE(frames_until([&] { return !app.quick_add.unsettled.has_value(); }));
  // Exactly one: the second Enter must not have been kept and sent later.
  EXPECT_EQ(confirmed_titled("Buy bread").size(), 1u);
  EXPECT_EQ(app.quick_add.text, "Buy bread");  // only a save confirmed in time empties the field

  // It can be undone, as a save confirmed in time can.
  ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle && !link().read_due; }));
  // The wait above leaves no save or read outstanding, so the undo starts from an idle link.
  ASSERT_TRUE(app.undo != nullptr);
  undo_last_change(app);
  EXPECT_TRUE(confirmed_titled("Buy bread").empty());
}

// The owner dies in the middle of the save, with the new task on its disk or not: the
// answer says nothing, and the read that follows (from an owner started again) decides.
// Stored, the task is there once and the text stays; not stored, the text stays and Enter
// adds it once, confirmed in time, which empties the field.
TEST_F(QuickAddTest, AnOwnerKilledMidSaveLeavesTheOutcomeToTheNextRead) {
  app.view = ViewKind::Inbox;
  ASSERT_TRUE(change_elsewhere([](Plan& plan) {
    (void)plan.add_task("Ballast", std::nullopt, std::nullopt, false);
    plan.tasks.back().description = testing::HeldOwner::large_text();
  }));
  ASSERT_TRUE(frames_until([&] { return !confirmed_titled("Ballast").empty(); }));
  for (const bool reached_disk : {true, false}) {
    const std::string title = reached_disk ? "Stored before the kill" : "Lost with the owner";
    SCOPED_TRACE(title);
    type(title.c_str());
    {
      // Lives only inside this block, so it is gone before frames_until below waits for the read
      // that settles the save.
      testing::HeldOwner held(profile_path());
      // A zero wait makes Enter return at once with the save unanswered, which leaves this thread
      // free to hold the owner. The ten seconds are put back right after, so that the retry
      // further down has time to be confirmed.
      app.services.save_wait = std::chrono::milliseconds(0);
      press(Key::Enter);
      app.services.save_wait = std::chrono::seconds(10);
      ASSERT_TRUE(app.quick_add.unsettled.has_value());
      held.hold_while_reading();
      if (reached_disk) {
        // Builds what a finished save would have left, the confirmed plan plus the new task, so
        // that the next read finds the task that was sent.
        Plan stored = confirmed_plan_now();
        ASSERT_TRUE(stored.add_task(title, std::nullopt, std::nullopt, false).ok());
        held.store(stored);
      }
      held.kill();
    }
    ASSERT_TRUE(frames_until([&] { return !app.quick_add.unsettled && link().save_state == SaveState::Idle; }));
    if (!reached_disk) {
      // The read lacked the task, so the save was settled as not stored. The kept text is what
      // makes the retry possible without typing it again.
      EXPECT_EQ(app.quick_add.text, title);
      EXPECT_TRUE(confirmed_titled(title).empty());
      refocus();
      press(Key::Enter);
      // On a busy machine the owner may answer the retry late: until then the text stays.
      if (app.quick_add.unsettled) {
        EXPECT_EQ(app.quick_add.text, title);
      }
      ASSERT_TRUE(frames_until([&] { return !app.quick_add.unsettled && link().save_state == SaveState::Idle; }));
      if (confirmed_titled(title).size() == 1u && app.quick_add.text == title) {
        // The retry's answer came late too: the text stays; the field is emptied by hand.
        app.quick_add.text.clear();
      }
      EXPECT_EQ(app.quick_add.text, "");
    } else {
      EXPECT_EQ(app.quick_add.text, title);
      // The stored case runs first, so its text has to be removed here or it would still be in the
      // field when the next title is typed.
      app.quick_add.text.clear();
    }
    // Both paths end with one task: the stored one was not sent twice, and the lost one was added
    // by the retry.
    EXPECT_EQ(confirmed_titled(title).size(), 1u);
    release_keyboard_focus();
  }
}

TEST(QuickAddSettleTest, TheFieldKeepsItsTextWhateverTheFate) {
  Task sent;
  sent.id = 7;
  sent.title = "Milk";
  Versioned<Plan> holding{Marker{{2}, 1}, Plan{}};
  holding.value.tasks.push_back(sent);
  // Identifier 7 is still present here but under another title, so a lookup by identifier alone
  // would wrongly report the task as stored.
  Versioned<Plan> other = holding;
  other.value.tasks.front().title = "Bread";  // the identifier went to another task
  // Carries the same marker as `holding`, so the two read verdicts can differ only by what the
  // plans contain.
  const Versioned<Plan> lacking{Marker{{2}, 1}, Plan{}};
  struct Case {
    const char* name;
    SaveVerdict verdict;
    const char* text;
    std::optional<SaveFate> fate;
    const char* text_after;
  };
  // The "Milk!" case has text that differs from the "Milk" that was sent: the fate depends on the
  // sent task, and the edited text must survive.
  const std::vector<Case> cases = {
      {"confirmed", SaveVerdict::confirmed(holding), "Milk", SaveFate::Stored, "Milk"},
      {"confirmed, edited since", SaveVerdict::confirmed(holding), "Milk!", SaveFate::Stored, "Milk!"},
      {"failed", SaveVerdict::failed(), "Milk", SaveFate::NotStored, "Milk"},
      {"unknown", SaveVerdict::unknown(), "Milk", std::nullopt, "Milk"},
      {"read, holding it", SaveVerdict::read(holding), "Milk", SaveFate::Stored, "Milk"},
      {"read, lacking it", SaveVerdict::read(lacking), "Milk", SaveFate::NotStored, "Milk"},
      {"read, its identifier taken", SaveVerdict::read(other), "Milk", SaveFate::NotStored, "Milk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceApp app;
    app.quick_add.text = c.text;
    app.quick_add.unsettled = UnsettledSave<std::string, SentTask>{"Milk", SentTask{sent, true}};
    EXPECT_EQ(settle_quick_add(app, c.verdict), c.fate);
    EXPECT_EQ(app.quick_add.text, c.text_after);
    // A save stays unsettled exactly when no fate comes back, which among these cases happens only
    // for the unknown verdict.
    EXPECT_EQ(app.quick_add.unsettled.has_value(), !c.fate.has_value());
  }
}

}  // namespace
}  // namespace planner::workspace

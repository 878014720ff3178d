/*
 * Drives the quick-add bar frame by frame through typed text, keys and mouse clicks, and reads the
 * effect from the app's state and the confirmed plan. The fixture's frame first takes in workspace
 * results and then draws the bar, while its recording painter tells the tests where the Add button
 * is. The later tests stop the owner or set the state by hand to reach saves that are answered
 * late, fail or no longer match the field.
 */
#include "workspace/quick_add/quick_add.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "workspace/app_update.h"
#include "workspace/native/painter_recording.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/theme/apply_theme.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text_field.h"

namespace planner::workspace {
namespace {

TEST(QuickAddHintTest, TheShortHintBelow420Points) {
  LanguageScope english{Language::English};
  // The limit itself gets the long hint: 419 is still short, 420 is not.
  EXPECT_STREQ(quick_add_hint(419), "New task…");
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
    // A fixed day makes start dates predictable: a task added in Today starts on 14 December 2026,
    // one added in Upcoming on the 15th.
    app.today = Date::ymd(2026, 12, 14);
    for (int i = 0; i < 3; ++i) draw();
  }

  void draw(const char* typed = nullptr) {
    frames.frame([&](GuiContext& context) {
      // Clearing here leaves just the latest frame's painting, so positions read from it are
      // current.
      recording.clear();
      app.ui.begin_frame();
      update_workspace_results(app, context);
      if (typed != nullptr) ImGui::GetIO().AddInputCharactersUTF8(typed);
      testing::with_root_region(context, app.ui, [&](GuiContext& inner, Ui& ui) {
        ui.set_min_width(700);
        show_quick_add(app, inner, ui, true);
      });
    });
  }
  // The field takes focus and the text is typed into it.
  void type(const char* text) {
    refocus();
    // A failed assertion ends this helper but not the calling test; the text is then not typed.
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
    frames.queue_key(key, modifiers);
    draw();
  }
  void click_add() {
    std::optional<Rect> at;
    // The button is found by its painted label, so the click needs no fixed coordinates. If
    // several texts match, the last one painted wins.
    for (const PaintedText& t : recording.all<PaintedText>())
      if (t.text == "Add") at = Rect{t.top_left, t.top_left + t.size};
    ASSERT_TRUE(at.has_value());
    // The press and the release go into separate frames, both over the button, to make one full
    // click.
    frames.set_mouse({at->center().x, at->center().y, true});
    draw();
    frames.set_mouse({at->center().x, at->center().y, false});
    draw();
  }
  // Looks in the confirmed plan and not in app.model, so a task counts only once it is confirmed.
  // It returns every match, which lets callers notice a task stored twice.
  std::vector<Task> confirmed_titled(std::string_view title) {
    std::vector<Task> found;
    for (const Task& t : link().confirmed.value.tasks)
      if (t.title == title) found.push_back(t);
    return found;
  }

  RecordingPainter recording;
  // click_add searches for the English label, so the language is fixed for the whole fixture.
  LanguageScope english{Language::English};
};

TEST_F(QuickAddTest, EnterAddsTheTrimmedTitleWithTheViewsDefaults) {
  const Date today = app.today;
  // The project comes from outside this window, so its identifier can be read only after the
  // change has reached the model.
  ASSERT_TRUE(change_elsewhere([](Plan& plan) { (void)plan.add_project("Garden"); }));
  ASSERT_TRUE(frames_until([&] { return !app.model.projects.empty(); }));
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
      {ViewKind::Inbox, "Inbox's",
       [&](const Task& t) {
         EXPECT_FALSE(t.start.has_value());
         EXPECT_FALSE(t.project.has_value());
         EXPECT_FALSE(t.deferred);
       }},
  };
  for (const Case& c : cases) {
    app.view = c.view;
    // The added spaces must be trimmed, because confirmed_titled compares whole titles.
    type((std::string("  ") + c.title + "  ").c_str());
    press(Key::Enter);
    const std::vector<Task> added = confirmed_titled(c.title);
    ASSERT_EQ(added.size(), 1u) << c.title;
    EXPECT_FALSE(added[0].event);
    c.check(added[0]);
    EXPECT_EQ(app.quick_add.text, "") << c.title;
    EXPECT_TRUE(app.undo.has_value());
    // Focus is released so that the next case has to gain it again in its own view.
    release_keyboard_focus();
  }
}

TEST_F(QuickAddTest, EnterOnABlankFieldDoesNothingWhileAddOpensABlankTaskOfTheView) {
  app.view = ViewKind::Today;
  const std::size_t before = link().confirmed.value.tasks.size();
  type("   ");
  press(Key::Enter);
  EXPECT_EQ(link().confirmed.value.tasks.size(), before);
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(app.quick_add.text, "   ");

  click_add();
  ASSERT_TRUE(app.editor.has_value());
  // The draft belongs to no stored task but already has the Today view's start date; the unchanged
  // count below shows that nothing was saved.
  EXPECT_FALSE(app.editing_task.has_value());
  EXPECT_EQ(app.editor->task.title, "");
  EXPECT_EQ(app.editor->task.start, app.today);
  EXPECT_EQ(app.editor_base, link().confirmed.marker);
  EXPECT_EQ(link().confirmed.value.tasks.size(), before);
}

TEST_F(QuickAddTest, ShiftEnterOpensTheTitleInTheEditorAndLeavesThePlan) {
  app.view = ViewKind::Today;
  const Plan plan = link().confirmed.value;
  type(" Details later ");
  press(Key::Enter, Modifiers{.shift = true});
  ASSERT_TRUE(app.editor.has_value());
  EXPECT_EQ(app.editor->task.title, "Details later");
  EXPECT_EQ(app.editor->task.start, app.today);
  EXPECT_EQ(app.quick_add.text, "");
  // Both the window's model and the confirmed plan must equal the copy taken before typing, since
  // opening the editor is not a save.
  EXPECT_EQ(app.model, plan);
  EXPECT_EQ(link().confirmed.value, plan);
}

TEST_F(QuickAddTest, TheBaseFollowsTheConfirmedPlanWhileTextStays) {
  type("Typed first");
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Added elsewhere", std::nullopt, std::nullopt, false); }));
  ASSERT_TRUE(frames_until([&] { return !confirmed_titled("Added elsewhere").empty(); }));
  // The field must have focus again before Enter can reach it.
  refocus();
  EXPECT_EQ(app.quick_add.base, link().confirmed.marker);
  press(Key::Enter);
  EXPECT_EQ(confirmed_titled("Typed first").size(), 1u);
  EXPECT_EQ(confirmed_titled("Added elsewhere").size(), 1u);
  EXPECT_EQ(app.quick_add.text, "");
  draw();  // the first frame without text lets the base go
  EXPECT_FALSE(app.quick_add.base.has_value());
}

TEST_F(QuickAddTest, ALateConfirmationEmptiesTheFieldAndAddsTheTaskOnce) {
  type("Buy bread");
  // A stopped owner cannot answer, which holds the save open until continue_owner.
  stop_owner();
  press(Key::Enter);
  EXPECT_EQ(app.quick_add.text, "Buy bread");  // pending: the text stays
  EXPECT_EQ(app.quick_add.sent_text, "Buy bread");

  // Another Enter while the first is unanswered is dropped with a notice.
  refocus();
  press(Key::Enter);
  EXPECT_TRUE(app.notice.has_value());
  EXPECT_EQ(app.quick_add.text, "Buy bread");

  continue_owner();
  // The emptied field and the confirmed task are awaited separately, so the test does not rely on
  // both appearing in the same frame.
  ASSERT_TRUE(frames_until([&] { return app.quick_add.text.empty(); }));
  ASSERT_TRUE(frames_until([&] { return !confirmed_titled("Buy bread").empty(); }));
  // One task and not two shows that the second Enter did not store another.
  EXPECT_EQ(confirmed_titled("Buy bread").size(), 1u);
  EXPECT_FALSE(app.quick_add.sent_text.has_value());
}

TEST_F(QuickAddTest, ALateFailureOrChangedTextKeepsTheField) {
  // The state is set by hand to settle a save without an owner. On failure the text stays for
  // another try, while sent_text is cleared because no answer is awaited any more.
  app.quick_add.text = "Kept";
  app.quick_add.sent_text = "Kept";
  settle_quick_add(app, false);
  EXPECT_EQ(app.quick_add.text, "Kept");
  EXPECT_FALSE(app.quick_add.sent_text.has_value());

  // The confirmed save was for "Kep" but the field now reads "Kept"; since the two differ, the
  // newer text must survive.
  app.quick_add.sent_text = "Kep";
  settle_quick_add(app, true);
  EXPECT_EQ(app.quick_add.text, "Kept");
}

}  // namespace
}  // namespace planner::workspace

/*
 * Starts the interface state in screenshot mode over a workspace file written by each test, and
 * checks what reaches the model, the selections and the GUI context. The fixture turns a plan or
 * raw text into the profile's workspace.json, and start() passes that directory and the chosen
 * variables to workspace_app_new. Both the file and the context outlast a start, so a test can
 * start repeatedly and compare.
 */
#include "workspace/app/workspace_app.h"

#include <gtest/gtest.h>

#include <map>

#include "codecs/plan/plan_json.h"
#include "tests/support/temporary_directory.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/headless_window.h"

namespace planner::workspace {
namespace {

// A screenshot-mode start over a profile in a temporary directory.
class ScreenshotStart : public ::testing::Test {
 protected:
  void write_plan(const Plan& plan) {
    std::string text;
    plan_json::serialize_plan_vec(plan, text);
    write_workspace(text);
  }
  void write_workspace(const std::string& text) {
    // A fresh temporary directory has no profile yet; a test that writes nothing therefore
    // exercises the missing workspace.
    std::filesystem::create_directories(profile());
    planner::testing::write_file(profile() + "/workspace.json", text);
  }
  std::string profile() const { return data_.file("Ferrowin"); }

  WorkspaceApp start(const std::map<std::string, std::string>& variables = {}) {
    return workspace_app_new(context_, testing::screenshot_startup(data_.path(), variables));
  }

  planner::testing::TemporaryDirectory data_;
  GuiContext context_{RepaintHandle::detached()};
  // The load text and the default plan's title are expected in English below.
  LanguageScope language_{Language::English};
};

Plan plan_with_scale(std::uint16_t scale) {
  Plan plan;
  plan.interface_scale = scale;
  plan.language = Language::English;
  return plan;
}

TEST_F(ScreenshotStart, TheInterfaceScaleIsClampedAndBecomesTheZoom) {
  // One value below the range, one above it and one inside, which must pass unchanged.
  const struct {
    std::uint16_t stored;
    std::uint16_t used;
    float zoom;
  } cases[] = {{50, 80, 0.8f}, {200, 130, 1.3f}, {110, 110, 1.1f}};
  for (const auto& c : cases) {
    write_plan(plan_with_scale(c.stored));
    const WorkspaceApp app = start();
    EXPECT_EQ(app.model.interface_scale, c.used) << c.stored;
    EXPECT_FLOAT_EQ(context_.zoom_factor(), c.zoom) << c.stored;
  }
}

TEST_F(ScreenshotStart, AnUnreadableWorkspaceShowsTheDefaultPlanAndWhy) {
  // The JSON stops inside the tasks array, so the file exists but cannot be parsed, unlike the
  // missing file of the next test.
  write_workspace("{\"version\": 1, \"tasks\": [");
  const WorkspaceApp app = start();
  ASSERT_TRUE(app.load_text.has_value());
  EXPECT_TRUE(app.load_text->starts_with("Could not open data. ")) << *app.load_text;
  EXPECT_GT(app.load_text->size(), std::string("Could not open data. ").size()) << "the reading error follows";
  Plan expected;
  EXPECT_EQ(app.model.tasks, expected.tasks);
  EXPECT_FALSE(app.link.has_value());
  EXPECT_TRUE(std::holds_alternative<OpenJobNone>(app.open_job)) << "no owner in screenshot mode";
}

TEST_F(ScreenshotStart, AMissingWorkspaceIsTheDefaultPlanAndTheTitleFollowsItsLanguage) {
  const WorkspaceApp app = start();
  EXPECT_FALSE(app.load_text.has_value());
  EXPECT_EQ(app.view, View(ViewKind::Today));
  EXPECT_TRUE(app.task_list.overdue_open);
  EXPECT_EQ(context_.take_commands().title, "Quenmark");

  Plan russian;
  russian.language = Language::Russian;
  write_plan(russian);
  (void)start();
  // The second start reuses the context, so this title shows that the plan's language was applied
  // before the title was set.
  EXPECT_EQ(context_.take_commands().title, "Квенмарк");
}

TEST_F(ScreenshotStart, VariablesChooseViewHabitTaskEditorAndTheme) {
  Plan plan = plan_with_scale(100);
  Task task;
  task.id = 5;
  task.title = "Edited";
  plan.tasks.push_back(task);
  Habit habit;
  habit.id = 9;
  plan.habits.push_back(habit);
  write_plan(plan);

  // The habit is selected because the view is Habits; the editor opens because task 5 is in the
  // plan, while 42 is not and is still selected.
  WorkspaceApp app = start({{"FERROWIN_VIEW", "habits"},
                            {"FERROWIN_INSPECT", "+42"},
                            {"FERROWIN_EDIT", "5"},
                            {"FERROWIN_APPEARANCE", "sepia"}});
  EXPECT_EQ(app.view, View(ViewKind::Habits));
  EXPECT_EQ(app.habits.selected, RecordId{9});
  EXPECT_EQ(app.selected_task, RecordId{42}) << "the inspected task need not exist";
  EXPECT_EQ(app.editing_task, RecordId{5});
  ASSERT_TRUE(app.editor.has_value());
  EXPECT_EQ(app.editor->task.title, "Edited");
  EXPECT_FALSE(app.editor_base.has_value()) << "no link, no base";
  EXPECT_EQ(app.model.appearance, Appearance::SolarizedLight);
  // The override has to be in the model before the applied settings are recorded, or the two would
  // differ here.
  EXPECT_EQ(app.applied_appearance, Appearance::SolarizedLight);

  // The same plan with values that are not accepted: task 6 does not exist, a negative number
  // selects nothing, though "+42" was read as 42, and an unknown theme name leaves the plan's own
  // appearance.
  app = start({{"FERROWIN_EDIT", "6"}, {"FERROWIN_INSPECT", "-42"}, {"FERROWIN_APPEARANCE", "Neon"}});
  EXPECT_FALSE(app.editor.has_value()) << "an unknown task opens nothing";
  EXPECT_FALSE(app.selected_task.has_value());
  EXPECT_EQ(app.model.appearance, Appearance::Nord);
}

}  // namespace
}  // namespace planner::workspace

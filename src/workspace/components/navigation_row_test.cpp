/*
 * Draws navigation rows and the project menu in recorded widget frames, then checks what was
 * painted and what clicks did to the application. The fixture publishes the palette, turns
 * recording on and fixes today's date; row() keeps the latest response in `last`, which gives
 * later checks their coordinates. ProjectMenuTest adds helpers for the menu, where menu() has to
 * run before click(), because click() finds its target among the texts painted last.
 */
#include "workspace/components/navigation_row.h"

#include <gtest/gtest.h>

#include "workspace/central/testing/central_frames.h"
#include "workspace/components/project_menu.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::add_task;

class NavigationRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rows fetch their colours through read_palette, so the palette has to be published before the
    // first one is drawn.
    publish_palette(palette);
    frames.record(true);
    // A fixed date keeps the view counts independent of the day the tests run.
    app.today = Date::ymd(2026, 12, 14);
  }

  // One row `width` wide.
  void row(const View& target, float width, bool count = true) {
    frames.frame([&](GuiContext&, Ui& ui) {
      (void)fixed_width_column(ui, width, 0,
                               [&](Ui& column) { last = navigation_row(edits, column, "Label", target, count); });
    });
  }
  // Returns the whole painted item rather than only its text, because the tests also need its
  // clip.
  std::optional<Painted> label() const {
    for (const Painted& p : frames.painted().painted())
      if (const auto* text = std::get_if<PaintedText>(&p.shape); text && text->text == "Label") return p;
    return std::nullopt;
  }
  // In painting order, so a row's label comes before its count.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const PaintedText& text : frames.painted().all<PaintedText>()) out.push_back(text.text);
    return out;
  }

  // The tests look texts up by their English wording.
  const LanguageScope english{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  testing::WidgetFrames frames;
  WorkspaceApp app;
  // Refers to `app`, so it must stay declared after it.
  WorkspaceEdits edits{app};
  Response last;
};

TEST_F(NavigationRowTest, CurrentViewIsTintedAndAClickSwitches) {
  app.view = ViewKind::Inbox;
  // A hovered row is filled with fill_subtle instead, so this fill tells the current view apart
  // from mere hover.
  const auto tinted = [&] {
    for (const PaintedFilledRect& fill : frames.painted().all<PaintedFilledRect>())
      if (fill.fill == palette.accent_soft) return true;
    return false;
  };
  row(View(ViewKind::Inbox), 200);
  EXPECT_TRUE(tinted());
  EXPECT_EQ(last.rect.height(), 34);
  row(View(ViewKind::Someday), 200);
  EXPECT_FALSE(tinted());
  // The row is drawn again inside the click's frames, at the same place and width as before, so
  // the centre taken from `last` still hits it.
  frames.click(last.rect.center(), [&](GuiContext&, Ui& ui) {
    (void)fixed_width_column(
        ui, 200, 0, [&](Ui& column) { (void)navigation_row(edits, column, "Label", View(ViewKind::Someday), true); });
  });
  EXPECT_EQ(app.view, View(ViewKind::Someday));
}

TEST_F(NavigationRowTest, CountAndLabelRoom) {
  row(View(ViewKind::Inbox), 200);
  ASSERT_TRUE(label());
  // No count: the label may run up to 5 points from the edge.
  EXPECT_EQ(texts(), std::vector<std::string>{"Label"});
  EXPECT_FLOAT_EQ(label()->clip.max.x, last.rect.max.x - 5);
  add_task(app.model, "One");
  add_task(app.model, "Two");
  row(View(ViewKind::Inbox), 200);
  // Both tasks have no project and no date and land in the inbox, which gives the "2".
  EXPECT_EQ(texts(), (std::vector<std::string>{"Label", "2"}));
  EXPECT_FLOAT_EQ(label()->clip.max.x, last.rect.max.x - 30);
  // Tag rows are drawn without their count.
  app.model.tasks[0].tags = {"home"};
  // One task does carry the tag, so a count, had it been asked for, would have been 1.
  frames.frame([&](GuiContext&, Ui& ui) { tag_navigation_rows(edits, ui, {"home"}); });
  EXPECT_EQ(texts(), std::vector<std::string>{"home"});
}

TEST_F(NavigationRowTest, IconsOnlyAtEightyPointsOrLess) {
  add_task(app.model, "One");
  // Exactly 80 is not above the limit, so the label goes and with it the count of 1, which is
  // drawn only in wide rows.
  row(View(ViewKind::Inbox), 80);
  EXPECT_TRUE(texts().empty());
  row(View(ViewKind::Inbox), 81);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Label", "1"}));
  // A project row has its dot in the project's colour instead of an icon.
  row(View::project_view(9), 80);
  const std::vector<PaintedDisc> dots = frames.painted().all<PaintedDisc>();
  ASSERT_EQ(dots.size(), 1u);
  // No project 9 exists in the plan; the colour follows from the id alone: 9 % 7 = 2, the third
  // swatch.
  EXPECT_EQ(dots[0].fill, palette.swatches[9 % 7]);
  EXPECT_FLOAT_EQ(dots[0].center.x, last.rect.center().x);
}

class ProjectMenuTest : public NavigationRowTest {
 protected:
  void menu(RecordId project) {
    frames.frame([&](GuiContext&, Ui& ui) { show_project_editor(edits, ui, project); });
  }
  void click(RecordId project, std::string_view text) {
    // Stays off screen when the text was not painted, and the check below then fails with the
    // text's name. That ASSERT leaves only this helper; the calling test goes on.
    Vec2 at{-100, -100};
    for (const PaintedText& painted : frames.painted().all<PaintedText>())
      if (painted.text == text) at = painted.top_left + painted.size * 0.5f;
    ASSERT_GE(at.x, 0) << text;
    frames.click(at, [&](GuiContext&, Ui& ui) { show_project_editor(edits, ui, project); });
  }
};

TEST_F(ProjectMenuTest, ProjectsThatHoldAnythingCannotBeDeleted) {
  const RecordId home = *app.model.insert_project("Home", std::nullopt);
  struct Case {
    const char* name;
    std::function<void(Plan&)> fill;
  };
  const std::vector<Case> cases = {
      {"archived task",
       [&](Plan& plan) {
         Task& task = add_task(plan, "Old");
         task.project = home, task.completed = true, task.archived = Date::ymd(2026, 1, 1);
       }},
      {"trashed task",
       [&](Plan& plan) {
         Task& task = add_task(plan, "Gone");
         task.project = home, task.trashed = Date::ymd(2026, 1, 1);
       }},
      {"empty subproject", [&](Plan& plan) { (void)plan.insert_project("Kitchen", home); }},
  };
  for (const Case& c : cases) {
    // Each case fills its own copy of the plan; ids are kept in the copy, so `home` still names
    // the same project.
    Plan plan = app.model;
    c.fill(plan);
    EXPECT_FALSE(project_is_empty(plan, home)) << c.name;
    // Puts the filled plan into the application; the second swap brings the untouched one back for
    // the next case.
    std::swap(plan, app.model);
    menu(home);
    click(home, "Delete empty project");
    EXPECT_NE(app.model.find_project(home), nullptr) << c.name;
    // No undo step may appear either, as the refused deletion changed nothing.
    EXPECT_FALSE(app.undo) << c.name;
    std::swap(plan, app.model);
  }
  // Without the fillings the project is empty, so each refusal above came from what its case
  // added.
  EXPECT_TRUE(project_is_empty(app.model, home));
}

TEST_F(ProjectMenuTest, DeletingMovesAwayFromTheProjectsOwnView) {
  const RecordId home = *app.model.insert_project("Home", std::nullopt);
  const RecordId kitchen = *app.model.insert_project("Kitchen", home);
  const RecordId garden = *app.model.insert_project("Garden", std::nullopt);
  const Plan full = app.model;
  struct Case {
    RecordId deleted;
    View open;
    View after;
  };
  // A deleted subproject's own view gives way to its parent's, a top-level project's to Today, and
  // an unrelated view stays open.
  for (const Case& c : {Case{kitchen, View::project_view(kitchen), View::project_view(home)},
                        Case{garden, View::project_view(garden), View(ViewKind::Today)},
                        Case{kitchen, View(ViewKind::Inbox), View(ViewKind::Inbox)}}) {
    // Plan, undo step and view are all set anew, so no case sees the deletion made by the one
    // before.
    app.model = full;
    app.undo.reset();
    app.view = c.open;
    menu(c.deleted);
    click(c.deleted, "Delete empty project");
    EXPECT_EQ(app.model.find_project(c.deleted), nullptr) << c.deleted;
    EXPECT_EQ(app.view, c.after) << c.deleted;
  }
  // Undo right after brings the project back.
  undo_last_change(app);
  // The loop's last case deleted the kitchen, so that is the project the undo step restores.
  EXPECT_NE(app.model.find_project(kitchen), nullptr);
}

TEST_F(ProjectMenuTest, EditAndSubprojectOpenTheNameDialog) {
  const RecordId home = *app.model.insert_project("Home", std::nullopt);
  app.model.find_project(home)->description = "The flat";
  menu(home);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Edit project", "+ Subproject", "Delete empty project"}));
  click(home, "Edit project");
  // Stops the test here if no dialog opened, since the lines below dereference it.
  ASSERT_TRUE(app.name_dialog);
  EXPECT_EQ(app.name_dialog->kind, NameDialog::Kind(NameDialog::EditProject{home}));
  EXPECT_EQ(app.name_dialog->name, "Home");
  EXPECT_EQ(app.name_dialog->description, "The flat");
  menu(home);
  click(home, "+ Subproject");
  // The dialog from "Edit project" was still open; the new one replaces it and carries none of
  // Home's texts.
  EXPECT_EQ(*app.name_dialog, (NameDialog{NameDialog::NewProject{true, home}, "", ""}));
  // A menu for a project that is gone is empty.
  menu(home + 40);
  // No project has this id, and not even the menu's buttons may be painted.
  EXPECT_TRUE(frames.painted().painted().empty());
}

}  // namespace
}  // namespace planner::workspace

/*
 * Checks the details pane at three levels. The field tests call detail_fields directly and compare
 * texts and colours; the pane tests draw show_details_pane alone, then look at the recorded paint
 * and the accessibility entries and click by position; the last test runs the whole window to see
 * the pane disabled behind the editor. The pane tests change the model first and call show()
 * before they look anything up, since the lookups read what a frame left behind.
 */
#include "workspace/details/details_pane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/central/testing/central_frames.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/details/detail_fields.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::WidgetFrames;

// A fixed day keeps labels such as "Today, 14 December" independent of the machine's clock.
const Date kToday = Date::ymd(2026, 12, 14);

class DetailFieldsTest : public ::testing::Test {
 protected:
  const LanguageScope english{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
};

// Each case shapes a default task and checks the value of one row, with `row` as the index into
// the array that detail_fields returns.
TEST_F(DetailFieldsTest, ValuesAndColours) {
  struct Case {
    const char* name;
    std::function<void(Task&)> shape;
    std::size_t row;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"no start and no time", [](Task&) {}, 0, "No date"},
      {"a time without a start", [](Task& t) { t.time = TimeOfDay::hms(18, 0); }, 0, "No date · 18:00"},
      {"a start and a time",
       [](Task& t) {
         t.start = kToday;
         t.time = TimeOfDay::hms(9, 5);
       },
       0, "Today, 14 December · 09:05"},
      {"a due date in another year", [](Task& t) { t.due = Date::ymd(2027, 3, 5); }, 1, "5 March"},
      {"no due date", [](Task&) {}, 1, "—"},
      {"no project", [](Task&) {}, 2, "—"},
      {"the project", [](Task& t) { t.project = 3; }, 2, "Garden"},
      {"a missing project", [](Task& t) { t.project = 40; }, 2, "—"},
      {"priority", [](Task& t) { t.priority = Priority::High; }, 3, "High"},
      {"a reminder", [](Task& t) { t.reminder = true; }, 4, "On"},
      {"no reminder", [](Task&) {}, 4, "—"},
      {"repeat", [](Task& t) { t.repeat = Repeat::Weekly; }, 5, "Weekly"},
  };
  Plan plan;
  // The plan's single project has id 3, so id 40 in the cases below stands for a missing one.
  plan.projects.push_back(Project{3, "Garden", "", std::nullopt});
  for (const Case& c : cases) {
    Task task;
    c.shape(task);
    EXPECT_EQ(detail_fields(plan, task, kToday, palette)[c.row].value, c.value) << c.name;
  }

  Task task;
  EXPECT_FALSE(detail_fields(plan, task, kToday, palette)[2].project_dot);
  EXPECT_EQ(detail_fields(plan, task, kToday, palette)[2].value_color, palette.text_faint);
  // A missing project keeps its dot and colour.
  task.project = 40;
  const DetailField missing = detail_fields(plan, task, kToday, palette)[2];
  EXPECT_TRUE(missing.project_dot);
  // The colour follows from the id alone: 40 % 7 is 5, so the sixth swatch is expected although
  // the plan has no such project.
  EXPECT_EQ(missing.value_color, palette.swatches[40 % 7]);

  const std::vector<std::pair<Priority, Color>> priorities = {
      {Priority::High, palette.danger}, {Priority::Normal, palette.text_faint}, {Priority::Low, palette.info}};
  for (const auto& [priority, color] : priorities) {
    task.priority = priority;
    EXPECT_EQ(detail_fields(plan, task, kToday, palette)[3].value_color, color);
  }
}

TEST_F(DetailFieldsTest, LabelsInBothLanguages) {
  const Task task;
  std::vector<std::string> english_labels;
  for (const DetailField& field : detail_fields(Plan{}, task, kToday, palette)) english_labels.push_back(field.label);
  EXPECT_EQ(english_labels,
            (std::vector<std::string>{"Date and time", "Deadline", "Project", "Priority", "Reminder", "Repeat"}));
  // Declared after the English labels were collected, so the same calls now answer in Russian
  // within one test.
  const LanguageScope russian{Language::Russian};
  std::vector<std::string> russian_labels;
  for (const DetailField& field : detail_fields(Plan{}, task, kToday, palette)) russian_labels.push_back(field.label);
  EXPECT_EQ(russian_labels,
            (std::vector<std::string>{"Дата и время", "Крайний срок", "Проект", "Приоритет", "Напоминание", "Повтор"}));
  // The values are translated as well as the labels; this is the Russian for "No date".
  EXPECT_EQ(detail_fields(Plan{}, task, kToday, palette)[0].value, "Без даты");
}

// The pane in a 340-wide column of a 1366 × 768 window, drawn with a recording painter.
class DetailsPaneTest : public ::testing::Test {
 protected:
  // The pane reads the published palette, so it has to be in place before the first frame, and
  // recording must be on for the paint checks to find anything.
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    app.today = kToday;
    frames.record(true);
  }
  // Builds the same content for plain frames and for clicks, so a click lands on the pane just as
  // it was drawn.
  testing::FrameBody body() {
    return [this](GuiContext& context, Ui& ui) { show_details_pane(edits, context, ui, true); };
  }
  // Draws the pane twice. The recording then holds the last frame alone: a pane with two
  // separators counts two afterwards, not four.
  void show() {
    frames.frame(body());
    frames.frame(body());
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const PaintedText& text : frames.painted().all<PaintedText>()) out.push_back(text.text);
    return out;
  }
  // Compares whole painted texts, so a text that was cut to fit must be looked for by its
  // beginning instead.
  bool shows(const std::string& text) const {
    const std::vector<std::string> all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // The 1-point separators across the pane.
  std::size_t separators() const {
    std::size_t count = 0;
    // The colour, the two points and the equal heights together pick out horizontal separators and
    // pass over outlines and vertical lines.
    const Color border = read_palette().border;
    for (const PaintedPolyline& line : frames.painted().all<PaintedPolyline>())
      if (line.stroke.color == border && line.points.size() == 2 && line.points[0].y == line.points[1].y) ++count;
    return count;
  }
  const AccessEntry* widget(std::string_view label) { return frames.state().accessibility.find_label(label); }

  const LanguageScope english{Language::English};
  WorkspaceApp app;
  // Holds a reference to app, so it must stay declared after it: members are built in this order
  // and destroyed in reverse.
  WorkspaceEdits edits{app};
  WidgetFrames frames{{340, 768}};
};

TEST_F(DetailsPaneTest, NoSelectionOrAGoneTaskShowsTheEmptyState) {
  show();
  EXPECT_TRUE(shows("Details"));
  EXPECT_TRUE(shows("Select a task"));
  // On one row, cut to the pane's width.
  bool subtitle = false;
  for (const std::string& text : texts()) subtitle = subtitle || text.starts_with("Its dates, description");
  EXPECT_TRUE(subtitle);
  // The model is empty, so id 99 names no task.
  app.selected_task = 99;
  show();
  EXPECT_TRUE(shows("Select a task"));
  // Drawing the empty state must not clear the selection.
  EXPECT_EQ(app.selected_task, RecordId{99});
}

TEST_F(DetailsPaneTest, APlainTaskOffersAddTagsAndNoSeparatorAfterIt) {
  app.selected_task = add_task(app.model, "Call the plumber").id;
  show();
  EXPECT_TRUE(shows("Call the plumber"));
  EXPECT_TRUE(shows("Add tags"));
  EXPECT_FALSE(shows("Select a task"));
  // The header's and the action bar's only.
  EXPECT_EQ(separators(), 2u);
  // Every value opens the editor.
  const AccessEntry* value = widget("No date");
  // "No date" is the value of the first field row, which shows that the value itself is a button.
  ASSERT_TRUE(value);
  frames.click(value->rect.center(), body());
  // The click has to set both the id being edited and the draft.
  EXPECT_EQ(app.editing_task, app.selected_task);
  EXPECT_TRUE(app.editor);
}

TEST_F(DetailsPaneTest, TagsDescriptionAndChecklist) {
  // The reference points into the model, so the fields set below are part of the plan before the
  // first frame copies the task.
  Task& task = add_task(app.model, "Pack for the trip");
  task.tags = {"travel", "home"};
  task.description = "Passport first.";
  task.checklist = {{"Socks", true}, {"Charger", false}};
  app.selected_task = task.id;
  show();
  for (const char* text : {"#travel", "#home", "Passport first.", "Socks", "Charger"}) EXPECT_TRUE(shows(text)) << text;
  EXPECT_FALSE(shows("Add tags"));
  // The header's, the one before the notes and the action bar's.
  EXPECT_EQ(separators(), 3u);
  const AccessEntry* home = widget("#home");
  const AccessEntry* travel = widget("#travel");
  ASSERT_TRUE(home && travel);
  // The tags keep the task's order from left to right, and both fit on one line of the 340-point
  // pane.
  EXPECT_GT(home->rect.min.x, travel->rect.min.x);
  EXPECT_EQ(home->rect.min.y, travel->rect.min.y);
}

// A checklist of 100,000 items shows, and lays out, only the rows in the pane's view.
TEST_F(DetailsPaneTest, ALongChecklistLaysOutOnlyTheRowsInView) {
  constexpr std::size_t kItems = 100'000;
  Task& task = add_task(app.model, "Long list");
  for (std::size_t i = 0; i < kItems; ++i) task.checklist.push_back({"Item " + std::to_string(i), i % 2 == 0});
  app.selected_task = task.id;
  show();
  std::size_t rows = 0;
  for (const std::string& text : texts())
    if (text.starts_with("Item ")) ++rows;
  // The pane is 768 points high, its rows about 20 each.
  EXPECT_GE(rows, 5u);
  // At about 20 points a row, 768 points hold some 38 rows before the header, fields and bar take
  // their share, so 60 is a loose limit that still fails if the list is not culled.
  EXPECT_LE(rows, 60u);
  EXPECT_TRUE(shows("Item 0"));
  EXPECT_FALSE(shows("Item " + std::to_string(kItems - 1)));
  std::size_t labels = 0;
  for (const AccessEntry& entry : frames.state().accessibility.entries())
    if (entry.label.starts_with("Item ")) ++labels;
  // Culled rows must be missing from the accessibility entries too, and each painted title must
  // have one entry.
  EXPECT_EQ(labels, rows);
}

TEST_F(DetailsPaneTest, ATrashedTaskStillOffersEditAndItsActions) {
  Task& task = add_task(app.model, "Old plan");
  task.trashed = kToday;
  app.selected_task = task.id;
  show();
  const AccessEntry* edit = widget("Edit");
  const AccessEntry* actions = widget("Task actions");
  ASSERT_TRUE(edit && actions);
  // Both in the 60-point bar at the bottom of the pane, the button centred in it.
  EXPECT_GT(edit->rect.min.y, 768 - 60 - 30);
  EXPECT_NEAR(edit->rect.center().y, actions->rect.center().y, 1);
  // The menu's entries are looked up after the click and one further frame.
  frames.click(actions->rect.center(), body());
  frames.frame(body());
  const AccessEntry* restore = widget("Restore");
  ASSERT_TRUE(restore);
  EXPECT_TRUE(widget("Delete permanently"));
  // A trashed task's menu offers restoring and deleting, but not opening; Edit in the bar remains
  // the way to the editor.
  EXPECT_FALSE(widget("Open"));
  // The menu opens above its button.
  EXPECT_LT(restore->rect.max.y, actions->rect.min.y);
  // Edit is clicked while the menu is still open, and that one click must reach it.
  frames.click(edit->rect.center(), body());
  EXPECT_EQ(app.editing_task, task.id);
}

TEST_F(DetailsPaneTest, MoveToTrashKeepsTheTaskInThePane) {
  app.selected_task = add_task(app.model, "Leaky tap").id;
  show();
  frames.click(widget("Task actions")->rect.center(), body());
  frames.frame(body());
  const AccessEntry* trash = widget("Move to trash");
  ASSERT_TRUE(trash);
  frames.click(trash->rect.center(), body());
  // Moving to the trash marks the task and leaves it in the model, which is why find_task can
  // still be dereferenced here.
  EXPECT_TRUE(app.model.find_task(*app.selected_task)->trashed);
  // Draws again after the plan changed, so the check covers a fresh look at the task and not the
  // frame before the move.
  show();
  EXPECT_TRUE(shows("Leaky tap"));
  EXPECT_TRUE(widget("Task actions"));
}

// The whole window: the pane beside the Today list, disabled while the editor is open.
TEST(DetailsPaneFrame, ShownButDisabledWhileTheEditorIsOpen) {
  const LanguageScope english{Language::English};
  HeadlessFrames frames{1366, 768};
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  app.today = kToday;
  app.planner.selected_day = kToday;
  testing::FrameDriver driver{app, frames};
  const RecordId shown = *app.model.add_task("Shown in the pane", std::nullopt, kToday, false);
  const RecordId edited = *app.model.add_task("Being edited", std::nullopt, kToday, false);
  app.selected_task = shown;
  driver.frames(2);
  const AccessEntry* edit = driver.find("Edit");
  ASSERT_TRUE(edit);
  // Kept as a plain position before the editor opens, so that the later click goes to the pane's
  // own button and not to another widget found by label.
  const Vec2 edit_centre = (edit->rect.min + edit->rect.max) * 0.5f;

  // Opens the editor on the other task, so the two ids tell which one a click acted on.
  open_task_editor(app, *app.model.find_task(edited));
  driver.frames(2);
  ASSERT_TRUE(driver.find("Edit"));
  driver.click_at(edit_centre);
  // Had the disabled button reacted, the editor would have switched to the task shown in the pane.
  EXPECT_EQ(app.editing_task, edited);
  ASSERT_TRUE(app.editor);
  // The draft is checked as well as the id, since a replaced draft would lose what was being
  // typed.
  EXPECT_EQ(app.editor->task.title, "Being edited");
}

}  // namespace
}  // namespace planner::workspace

/*
 * Checks the header in two ways. The texts and the button rules are called directly on a bare
 * application state, while layout, clicks and the cost of long text are checked on frames drawn
 * through CentralFrames, by looking at what was painted. Expected texts depend on the interface
 * language, so the tests that compare them hold a LanguageScope while they run. The limits of 340
 * for the panel and 680 for the screen are tested on both sides.
 */
#include "workspace/central/central_header.h"

#include <gtest/gtest.h>

#include <vector>

#include "workspace/central/testing/central_frames.h"
#include "workspace/components/row_badges.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

TEST(CentralHeaderTest, CountTextInBothLanguages) {
  {
    // The inner block ends this scope before the English one begins.
    const LanguageScope russian(Language::Russian);
    // The rows cover each branch of the Russian rule: 0, 5 and the teens 11 and 112 share one
    // form, 1 and 21 another, 2 and 22 the third.
    const std::vector<std::pair<std::size_t, const char*>> table = {
        {0, "0 задач"},   {1, "1 задача"},   {2, "2 задачи"},   {5, "5 задач"},
        {11, "11 задач"}, {21, "21 задача"}, {22, "22 задачи"}, {112, "112 задач"},
    };
    for (const auto& [count, text] : table) EXPECT_EQ(task_count_text(count), text) << count;
  }
  const LanguageScope english(Language::English);
  EXPECT_EQ(task_count_text(1), "1 task");
  EXPECT_EQ(task_count_text(11), "11 tasks");
  EXPECT_EQ(task_count_text(0), "0 tasks");
}

TEST(CentralHeaderTest, TitlesOfCalendarHabitsAndProjects) {
  WorkspaceApp app;
  app.today = Date::ymd(2026, 12, 14);
  // A Wednesday whose week crosses into the next year, in a different year from today, so a title
  // that used the wrong one of the two dates would show it.
  app.calendar.day = Date::ymd(2025, 12, 31);
  app.calendar.mode = CalendarMode::Week;
  {
    const LanguageScope russian(Language::Russian);
    EXPECT_EQ(central_view_title(app, View(ViewKind::Calendar)), "29.12 \u2014 4 января");
    EXPECT_EQ(central_view_title(app, View(ViewKind::Habits)), "Привычки · Декабрь 2026");
  }
  const LanguageScope english(Language::English);
  EXPECT_EQ(central_view_title(app, View(ViewKind::Calendar)), "29.12 \u2014 4 January");
  app.calendar.mode = CalendarMode::Month;
  EXPECT_EQ(central_view_title(app, View(ViewKind::Calendar)), "December 2025");
  // Without an anchor the habit grid's month is today's.
  EXPECT_EQ(central_view_title(app, View(ViewKind::Habits)), "Habits · December 2026");
  app.habits.anchor = Date::ymd(2026, 3, 2);
  EXPECT_EQ(central_view_title(app, View(ViewKind::Habits)), "Habits · March 2026");
  const RecordId project = *app.model.insert_project("Garden", std::nullopt);
  EXPECT_EQ(central_view_title(app, View::project_view(project)), "Garden");
  // No project has this identifier, so the generic title stands in for a name.
  EXPECT_EQ(central_view_title(app, View::project_view(project + 10)), "Project");
  EXPECT_EQ(central_view_title(app, View::tag_view("home")), "#home");
}

TEST(CentralHeaderTest, SubtitleByView) {
  const LanguageScope english(Language::English);
  WorkspaceApp app;
  app.today = Date::ymd(2026, 12, 14);
  const RecordId described = *app.model.insert_project("Garden", std::nullopt);
  app.model.find_project(described)->description = "Beds and paths";
  const RecordId plain = *app.model.insert_project("Flat", std::nullopt);
  EXPECT_EQ(central_subtitle(app, View(ViewKind::Today), 3).text, "Mon, 14 December · 3 tasks");
  EXPECT_EQ(central_subtitle(app, View::project_view(described), 3).text, "Beds and paths");
  EXPECT_EQ(central_subtitle(app, View::project_view(plain), 1).text, "1 task");
  // An unknown project has no description to show and falls back to the count, as a project with
  // an empty one does.
  EXPECT_EQ(central_subtitle(app, View::project_view(plain + 10), 0).text, "0 tasks");
  EXPECT_EQ(central_subtitle(app, View(ViewKind::Trash), 2).text, "2 tasks");
  for (ViewKind none :
       {ViewKind::Calendar, ViewKind::Board, ViewKind::Timeline, ViewKind::Habits, ViewKind::Timer, ViewKind::Settings})
    EXPECT_EQ(central_subtitle(app, View(none), 4).text, "") << static_cast<int>(none);
  // Opened while the English scope is still alive; the newer one decides the language.
  const LanguageScope russian(Language::Russian);
  EXPECT_EQ(central_subtitle(app, View(ViewKind::Today), 3).text, "пн, 14 декабря · 3 задачи");
}

TEST(CentralHeaderTest, LongProjectDescriptionIsKeptOnceAndNotComparedInFrames) {
  const LanguageScope english(Language::English);
  CentralFrames view;
  const RecordId project = *view.app.model.insert_project("Garden", std::nullopt);
  std::string description;
  while (description.size() < 20 * 1024 * 1024) description += "Beds and paths, \u00e9t\u00e9 \U0001F600 and more. ";
  // At least 20 MiB long, so that copying, comparing or measuring it in each frame would be a real
  // cost. Its accents and emoji take several bytes each in UTF-8.
  view.app.model.find_project(project)->description = description;
  view.app.view = View::project_view(project);
  // The subtitle is the one kept copy, not a copy made for each call.
  const SharedText first = central_subtitle(view.app, view.app.view, 0);
  const SharedText again = central_subtitle(view.app, view.app.view, 0);
  EXPECT_EQ(first.text, description);
  // Equal addresses, not just equal texts, prove that both calls share one string.
  EXPECT_EQ(first.text.data(), again.text.data());
  // The texts measured in a steady frame (each short label is measured in every frame).
  const auto measured_in_a_show = [&] {
    // The first show does the work that is needed once. Only the second is counted, as the
    // difference of a running total.
    view.show();
    const std::size_t before = view.wrapped_rows_work().measured;
    view.show();
    return view.wrapped_rows_work().measured - before;
  };
  // The baseline for the long description: what the other labels cost in a steady show.
  const std::size_t long_measured = measured_in_a_show();
  // Its rows are known again by the copy, never compared byte by byte nor measured again.
  EXPECT_EQ(view.wrapped_rows_work().compared_bytes, 0u);
  EXPECT_TRUE(view.text_containing("Beds and paths"));
  // What assistive tools are told holds only its start.
  const AccessEntry* entry = nullptr;
  // Goes through all entries and keeps the last match; the pointer stays null if the description
  // was never reported.
  for (const AccessEntry& e : view.accessibility().entries())
    if (e.label.starts_with("Beds and paths")) entry = &e;
  ASSERT_NE(entry, nullptr);
  EXPECT_LT(entry->label.size(), 4096u);
  // Only what is reported is shortened; the project's own text must remain whole.
  EXPECT_EQ(view.app.model.find_project(project)->description, description);

  // A changed plan brings the changed description; a short one is measured in each of the
  // show's two frames.
  view.app.model.find_project(project)->description = "Only beds";
  // Announces the direct edit of the model, so that the header stops using the copy kept for the
  // old plan.
  visible_model_changed(view.app);
  EXPECT_EQ(measured_in_a_show(), long_measured + 2);
  EXPECT_TRUE(view.text("Only beds"));
}

TEST(CentralHeaderTest, WhichButtonsShow) {
  WorkspaceApp app;
  // With no undo snapshot, a screen exactly 680 wide still gets the toggle: the limit is
  // inclusive.
  const HeaderButtons today = header_buttons(app, View(ViewKind::Today), 680);
  EXPECT_EQ(today, (HeaderButtons{false, true, false, true}));
  // The details toggle needs a screen 680 wide.
  EXPECT_FALSE(header_buttons(app, View(ViewKind::Today), 679).details_toggle);
  // Board shows no task rows, so even a wide screen brings no toggle.
  EXPECT_FALSE(header_buttons(app, View(ViewKind::Board), 1366).details_toggle);
  // Holding a snapshot is enough for the Undo button, even one of an empty plan.
  app.undo = keep_plan(Plan{});
  // Project 3 is in no model here; the buttons depend on the view's kind, not on the project being
  // found.
  const HeaderButtons project = header_buttons(app, View::project_view(3), 1366);
  EXPECT_EQ(project, (HeaderButtons{true, true, true, true}));
  EXPECT_EQ(project.count(), 4);
  EXPECT_EQ(header_buttons(app, View(ViewKind::Archive), 1366), (HeaderButtons{false, true, true, false}));
  EXPECT_TRUE(header_is_narrow(339));
  EXPECT_FALSE(header_is_narrow(340));
}

// The details pane toggle is drawn selected (filled) while the pane is open; where it stands
// tells whether the buttons share the title's row.
std::optional<Rect> details_toggle(const CentralFrames& view) {
  // The first filled rectangle of exactly 30 by 30 is taken for the toggle. With the details pane
  // closed the toggle has no such fill, so an empty result can mean either a closed pane or no
  // toggle.
  for (const PaintedFilledRect& fill : view.painted().all<PaintedFilledRect>())
    if (fill.rect.size() == Vec2{30, 30}) return fill.rect;
  return std::nullopt;
}

TEST(CentralHeaderTest, ButtonsMoveToTheirOwnRowInANarrowPanel) {
  const LanguageScope english(Language::English);
  CentralFrames view;
  view.app.view = ViewKind::Inbox;
  // Only the panel's width changes. The display stays 1366 wide, so the toggle is present in both
  // cases and just its row differs.
  for (const auto& [width, own_row] : std::vector<std::pair<float, bool>>{{339, true}, {340, false}}) {
    view.set_panel_width(width);
    view.show();
    const std::optional<PaintedText> title = view.text("Inbox");
    const std::optional<Rect> toggle = details_toggle(view);
    ASSERT_TRUE(title && toggle) << width;
    const float title_bottom = title->top_left.y + title->size.y;
    // On a row of its own the toggle starts at or below the title's bottom edge; on the shared row
    // it starts above it.
    EXPECT_EQ(toggle->min.y >= title_bottom, own_row) << width;
    // The count follows under whichever row came last.
    const std::optional<PaintedText> count = view.text("0 tasks");
    ASSERT_TRUE(count) << width;
    // One point of tolerance is left for the edges.
    EXPECT_GT(count->top_left.y, toggle->max.y - 1) << width;
  }
}

TEST(CentralHeaderTest, DetailsToggleFromAScreenOf680) {
  CentralFrames view({679, 600});
  view.app.view = ViewKind::Inbox;
  view.show();
  EXPECT_FALSE(details_toggle(view));
  view.resize({680, 600});
  view.show();
  EXPECT_TRUE(details_toggle(view));
  // The pane is open at first, which is also what makes the toggle findable; a click on it must
  // close the pane.
  view.click(details_toggle(view)->center());
  EXPECT_FALSE(view.app.details_visible);
}

TEST(CentralHeaderTest, LongProjectNameIsElidedBeforeTheButtons) {
  const LanguageScope english(Language::English);
  // Wide enough for the toggle, yet too narrow for the whole name.
  CentralFrames view({800, 600});
  const RecordId project =
      *view.app.model.insert_project(std::string(40, 'W') + " and a project name that goes on", std::nullopt);
  view.app.view = View::project_view(project);
  view.show();
  const std::optional<PaintedText> title = view.text_containing("WWWW");
  // No undo snapshot is held, so the toggle is second of three and the menu button stands to its
  // left. The title must therefore end 38 points before the toggle, give or take one point.
  const std::optional<Rect> toggle = details_toggle(view);
  ASSERT_TRUE(title && toggle);
  EXPECT_TRUE(title->text.ends_with("\u2026")) << title->text;
  // Three buttons (menu, details, New event) at 38 points each stay clear of the title.
  EXPECT_LE(title->top_left.x + title->size.x, toggle->min.x - 38 + 1);
}

TEST(CentralHeaderTest, ProjectDotAndDescriptionButton) {
  const LanguageScope english(Language::English);
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  // Published before the first frame, because the header reads the shared palette each time it
  // draws; the colours expected below come from the same palette.
  publish_palette(palette);
  CentralFrames view;
  const RecordId project = *view.app.model.insert_project("Garden", std::nullopt);
  view.app.view = View::project_view(project);
  view.show();
  // The header is drawn ahead of the view's body, so the first disc is the project's dot.
  const std::vector<PaintedDisc> discs = view.painted().all<PaintedDisc>();
  ASSERT_FALSE(discs.empty());
  EXPECT_FLOAT_EQ(discs.front().radius, 5);
  EXPECT_EQ(discs.front().fill, project_color(palette, project));
  // An empty description shows the count, which still opens the dialog on the project.
  view.click(view.centre_of("0 tasks"));
  ASSERT_TRUE(view.app.name_dialog);
  EXPECT_EQ(view.app.name_dialog->kind, NameDialog::Kind(NameDialog::EditProject{project}));
  EXPECT_EQ(view.app.name_dialog->name, "Garden");
  EXPECT_FALSE(view.app.editor_base);  // no link, no base

  // A deleted project: the fallback title, the dot of its identifier, a count that does nothing.
  view.app.name_dialog.reset();
  view.app.view = View::project_view(project + 5);
  view.show();
  EXPECT_TRUE(view.text("Project"));
  // The colour follows from the identifier and the palette, so the dot needs no project in the
  // model.
  EXPECT_EQ(view.painted().all<PaintedDisc>().front().fill, project_color(palette, project + 5));
  view.click(view.centre_of("0 tasks"));
  EXPECT_FALSE(view.app.name_dialog);
}

}  // namespace
}  // namespace planner::workspace

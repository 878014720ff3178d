/*
 * Checks titles by running one table of views through both interface languages, then checks the
 * diagnostic strings and that tag views compare by exact text.
 */
#include "workspace/planning/view_title.h"

#include <gtest/gtest.h>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

TEST(ViewTitle, EveryViewInBothLanguages) {
  // The plan holds project 5 alone, so that view shows the stored name in both languages, while
  // project 6 falls back to the generic name.
  Plan plan;
  Project site;
  site.id = 5;
  site.name = "Сайт";
  plan.projects.push_back(site);
  struct Case {
    // A bare ViewKind converts to View, which lets plain kinds and views with a payload share the
    // table.
    View view;
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {ViewKind::Planner, "Планировщик", "Planner"},
      {ViewKind::Inbox, "Входящие", "Inbox"},
      {ViewKind::Today, "Сегодня", "Today"},
      {ViewKind::Upcoming, "Планы", "Upcoming"},
      {ViewKind::Someday, "Когда-нибудь", "Someday"},
      {View::project_view(5), "Сайт", "Сайт"},
      {View::project_view(6), "Проект", "Project"},  // no such project (deleted)
      {View::tag_view("Дом"), "#Дом", "#Дом"},
      {ViewKind::Search, "Поиск", "Search"},
      {ViewKind::Calendar, "Календарь", "Calendar"},
      {ViewKind::Board, "Доска", "Board"},
      {ViewKind::Matrix, "Матрица Эйзенхауэра", "Eisenhower Matrix"},
      {ViewKind::Timeline, "График", "Timeline"},
      {ViewKind::Habits, "Привычки", "Habits"},
      {ViewKind::Timer, "Фокус", "Focus"},
      {ViewKind::Archive, "Архив", "Archive"},
      {ViewKind::Trash, "Корзина", "Trash"},
      {ViewKind::Settings, "Настройки", "Settings"},
  };
  for (const Case& c : cases) {
    {
      // The inner block destroys the Russian scope before the English one is created, so the two
      // never nest.
      LanguageScope russian(Language::Russian);
      EXPECT_EQ(view_title(plan, c.view), c.russian);
    }
    LanguageScope english(Language::English);
    EXPECT_EQ(view_title(plan, c.view), c.english);
  }
}

TEST(ViewTitle, DiagnosticFormsAndTagViewsThatDifferInCase) {
  EXPECT_EQ(view_diagnostic(ViewKind::Inbox), "Inbox");
  EXPECT_EQ(view_diagnostic(View::project_view(42)), "Project(42)");
  EXPECT_EQ(view_diagnostic(View::tag_view("work")), "Tag(\"work\")");
  // Equality respects case, so these tags are two separate views.
  EXPECT_NE(View::tag_view("Work"), View::tag_view("work"));
}

}  // namespace
}  // namespace planner::workspace

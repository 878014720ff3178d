/*
 * Gives a view its title in the interface language and a separate text for diagnostics that does
 * not depend on the language. Both start from one table indexed by the view's kind, then add the
 * project or tag that the table cannot hold.
 */
#include "workspace/view_title.h"

#include "model/language.h"

namespace planner::workspace {

namespace {

struct ViewNames {
  const char* variant;
  const char* russian;
  const char* english;
};

// In ViewKind order.
constexpr ViewNames kViewNames[] = {
    {"Planner", "Планировщик", "Planner"},
    {"Inbox", "Входящие", "Inbox"},
    {"Today", "Сегодня", "Today"},
    {"Upcoming", "Планы", "Upcoming"},
    {"Someday", "Когда-нибудь", "Someday"},
    {"Project", "Проект", "Project"},
    {"Tag", "", ""},
    {"Search", "Поиск", "Search"},
    {"Calendar", "Календарь", "Calendar"},
    {"Board", "Доска", "Board"},
    {"Matrix", "Матрица Эйзенхауэра", "Eisenhower Matrix"},
    {"Timeline", "График", "Timeline"},
    {"Habits", "Привычки", "Habits"},
    {"Timer", "Фокус", "Focus"},
    {"Archive", "Архив", "Archive"},
    {"Trash", "Корзина", "Trash"},
    {"Settings", "Настройки", "Settings"},
};
// Catches a missing or extra row as long as Settings stays the last kind; two swapped rows would
// still pass.
static_assert(std::size(kViewNames) == static_cast<std::size_t>(ViewKind::Settings) + 1);

const ViewNames& names_of(ViewKind kind) { return kViewNames[static_cast<std::size_t>(kind)]; }

}  // namespace

// A project that is no longer found falls through to the general title "Project". A tag returns
// early, so its empty table names are not shown.
std::string view_title(const Plan& plan, const View& view) {
  switch (view.kind()) {
    case ViewKind::Project:
      if (const Project* project = plan.find_project(view.project())) return project->name;
      break;
    case ViewKind::Tag:
      return "#" + view.tag();
    default:
      break;
  }
  const ViewNames& names = names_of(view.kind());
  return bilingual(names.russian, names.english);
}

// Project 7 gives Project(7) and the tag home gives Tag("home"); the project's id is used, so no
// plan is needed.
std::string view_diagnostic(const View& view) {
  const std::string name = names_of(view.kind()).variant;
  switch (view.kind()) {
    case ViewKind::Project:
      return name + "(" + std::to_string(view.project()) + ")";
    case ViewKind::Tag:
      return name + "(\"" + view.tag() + "\")";
    default:
      return name;
  }
}

}  // namespace planner::workspace

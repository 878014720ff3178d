/*
 * Holds the constant table that describes each view and looks a descriptor up by using the view
 * kind as an index. The table is built at compile time, and a static assertion checks its order,
 * so the lookup needs no search. The constants above it give the columns readable words in place
 * of bare true and false.
 */
#include "workspace/planning/view_descriptors.h"

#include <array>
#include <cstddef>

namespace planner::workspace {

namespace {

using enum NewTaskDate;
using enum NewTaskMark;
// These pairs name the columns in the order of ViewDescriptor's fields: full_width,
// quick_add_strip, lists_task_rows, task_list_body, adds_tasks. They are all plain bool, so the
// compiler accepts a word in the wrong column; the property test compares each column with a list
// of views written out by name.
constexpr bool Full = true;
constexpr bool Narrow = false;
constexpr bool QuickAdd = true;
constexpr bool NoQuickAdd = false;
constexpr bool Rows = true;
constexpr bool NoRows = false;
constexpr bool TaskList = true;
constexpr bool OwnBody = false;
constexpr bool Adds = true;
constexpr bool AddsNone = false;
// An empty feature means that no hidden feature can close the view: view_available returns true
// without asking the plan.
constexpr std::optional<AppFeature> Always = std::nullopt;

// In ViewKind order.
constexpr std::array<ViewDescriptor, kViewKindCount> kViews{{
    // clang-format off
    {ViewKind::Planner,  "Planner",  "Планировщик",         "Planner",           Icon::Calendar, AppFeature::Planner,    Full,   NoQuickAdd, Rows,   OwnBody,  Adds,     NoDate,         NoMark},
    {ViewKind::Inbox,    "Inbox",    "Входящие",            "Inbox",             Icon::Inbox,    Always,                 Narrow, QuickAdd,   Rows,   TaskList, Adds,     NoDate,         NoMark},
    {ViewKind::Today,    "Today",    "Сегодня",             "Today",             Icon::Today,    Always,                 Narrow, QuickAdd,   Rows,   TaskList, Adds,     Today,          NoMark},
    {ViewKind::Upcoming, "Upcoming", "Планы",               "Upcoming",          Icon::Upcoming, AppFeature::Upcoming,   Narrow, QuickAdd,   Rows,   OwnBody,  Adds,     Tomorrow,       NoMark},
    {ViewKind::Someday,  "Someday",  "Когда-нибудь",        "Someday",           Icon::Someday,  Always,                 Narrow, QuickAdd,   Rows,   TaskList, Adds,     NoDate,         Someday},
    {ViewKind::Project,  "Project",  "Проект",              "Project",           Icon::Inbox,    Always,                 Narrow, QuickAdd,   Rows,   TaskList, Adds,     NoDate,         ViewProject},
    {ViewKind::Tag,      "Tag",      "",                    "",                  Icon::Tag,      Always,                 Narrow, QuickAdd,   Rows,   TaskList, Adds,     NoDate,         ViewTag},
    {ViewKind::Search,   "Search",   "Поиск",               "Search",            Icon::Search,   AppFeature::Search,     Narrow, NoQuickAdd, Rows,   TaskList, AddsNone, NoDate,         NoMark},
    {ViewKind::Calendar, "Calendar", "Календарь",           "Calendar",          Icon::Calendar, AppFeature::Calendar,   Full,   NoQuickAdd, NoRows, OwnBody,  Adds,     CalendarAnchor, NoMark},
    {ViewKind::Board,    "Board",    "Доска",               "Board",             Icon::Board,    AppFeature::Board,      Full,   QuickAdd,   NoRows, OwnBody,  Adds,     NoDate,         NoMark},
    {ViewKind::Matrix,   "Matrix",   "Матрица Эйзенхауэра", "Eisenhower Matrix", Icon::Matrix,   AppFeature::Matrix,     Narrow, QuickAdd,   Rows,   OwnBody,  Adds,     NoDate,         NoMark},
    {ViewKind::Timeline, "Timeline", "График",              "Timeline",          Icon::Timeline, AppFeature::Timeline,   Full,   QuickAdd,   NoRows, OwnBody,  Adds,     NoDate,         NoMark},
    {ViewKind::Habits,   "Habits",   "Привычки",            "Habits",            Icon::Habits,   AppFeature::Habits,     Full,   NoQuickAdd, NoRows, OwnBody,  AddsNone, NoDate,         NoMark},
    {ViewKind::Timer,    "Timer",    "Фокус",               "Focus",             Icon::Focus,    AppFeature::FocusTimer, Narrow, NoQuickAdd, NoRows, OwnBody,  AddsNone, NoDate,         NoMark},
    {ViewKind::Archive,  "Archive",  "Архив",               "Archive",           Icon::Archive,  Always,                 Narrow, NoQuickAdd, Rows,   TaskList, AddsNone, NoDate,         NoMark},
    {ViewKind::Trash,    "Trash",    "Корзина",             "Trash",             Icon::Trash,    Always,                 Narrow, NoQuickAdd, Rows,   TaskList, AddsNone, NoDate,         NoMark},
    {ViewKind::Settings, "Settings", "Настройки",           "Settings",          Icon::Settings, Always,                 Full,   NoQuickAdd, NoRows, OwnBody,  AddsNone, NoDate,         NoMark},
    // clang-format on
}};
// view_descriptor relies on this, since it indexes by kind without comparing. A new kind placed
// before Settings enlarges the array; if its row is forgotten, the later rows sit one place early
// and the check stops the build. Settings has to stay the last enumerator, because kViewKindCount
// is worked out from it: Settings is 16, so there are 17 entries.
static_assert(in_view_kind_order(kViews), "kViews lists the views in ViewKind order");

}  // namespace

// The kind must be one of the listed enumerators, as the index is not range-checked:
// ViewKind::Inbox reads entry 1. The reference points into static storage, so callers may keep it.
const ViewDescriptor& view_descriptor(ViewKind kind) { return kViews[static_cast<std::size_t>(kind)]; }

}  // namespace planner::workspace

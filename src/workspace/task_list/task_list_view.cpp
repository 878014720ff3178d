/*
 * Builds and draws the body of a list view in two steps. task_list_plan takes the view's tasks and
 * the archived ones, looks up related projects in the model and returns a TaskListPlan without
 * drawing. show_task_list_body then walks that plan from top to bottom, draws what it holds and
 * passes view switches to WorkspaceEdits. Whether the two folding sections are open is kept
 * outside the plan, in the TaskListState that the drawing step reads and changes, so the plan
 * lists a folded group's tasks too.
 */
#include "workspace/task_list/task_list_view.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "base/text.h"
#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/app/set_view.h"
#include "workspace/components/day_heading_button.h"
#include "workspace/components/navigation_row.h"
#include "workspace/components/task_row.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/day_labels.h"
#include "workspace/planning/view_descriptors.h"
#include "workspace/task_list/day_plan_card.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/disclosure_row.h"
#include "workspace/widgets/empty_state.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kProjectSpace = 8;
// Added after the Overdue group and after the day plan card inside their own conditions, so a part
// that is not drawn leaves no gap.
constexpr float kSectionSpace = 12;
constexpr float kLowerSectionSpace = 15;

std::string parent_link_text(const std::string& name) { return "\u2039  " + name; }

void task_rows(WorkspaceEdits& edits, Ui& ui, const std::vector<ListedTask>& tasks) {
  for (const ListedTask& task : tasks) culled_listed_task_row(edits, ui, task);
}

void day_plan_card(WorkspaceEdits& edits, GuiContext& context, Ui& ui) {
  const Palette palette = read_palette();
  (void)framed(ui, section_card_frame(palette), [&](Ui& inner) {
    // The card spans the list whatever its contents.
    (void)inner.allocate({std::max(inner.available_width(), 1.0f), 0}, Sense::Hover);
    day_plan_section(edits, context, inner);
  });
}

// A folding section's disclosure row, which a click folds or unfolds; whether it is open.
bool folding_section(Ui& ui, std::string_view title, std::size_t count, Color color, bool& open) {
  // The chevron is chosen before the row reports its click, while the returned state already
  // includes it: on the frame of a click the rows appear or vanish at once, and the chevron
  // follows on the next frame.
  const Disclosure chevron = open ? Disclosure::Expanded : Disclosure::Collapsed;
  if (section_disclosure_row(ui, title, count, chevron, color, true).clicked) open = !open;
  return open;
}

}  // namespace

ListEmptyState list_empty_state(const WorkspaceApp& app, const View& view) {
  const char* nothing_yet = bilingual("Здесь пока нет задач", "No tasks here yet");
  ListEmptyState state;
  switch (view.kind()) {
    case ViewKind::Inbox:
      state = {Icon::Inbox, bilingual("Входящие пусты", "Your inbox is empty"), {}};
      break;
    case ViewKind::Today:
      state = {Icon::Today, bilingual("На сегодня задач нет", "No tasks today"), {}};
      break;
    case ViewKind::Search:
      // Trimmed before the test, so a search of blanks alone asks for a term instead of reporting
      // that nothing was found.
      state = {Icon::Search,
               trim_unicode(app.search_text).empty() ? bilingual("Введите текст для поиска", "Enter a search term")
                                                     : bilingual("Задачи не найдены", "No matching tasks"),
               {}};
      break;
    case ViewKind::Archive:
      state = {Icon::Archive, bilingual("Архив пуст", "The archive is empty"), {}};
      break;
    case ViewKind::Trash:
      state = {Icon::Trash, bilingual("Корзина пуста", "The trash is empty"), {}};
      break;
    default:
      state = {view_descriptor(view.kind()).icon, nothing_yet, {}};
      break;
  }
  if (view_descriptor(app.view.kind()).adds_tasks)
    state.subtitle =
        bilingual("Нажмите Пробел или Ctrl+N, чтобы добавить задачу", "Press Space or Ctrl+N to add a task");
  return state;
}

TaskListPlan task_list_plan(const WorkspaceApp& app, const View& view, const std::vector<const Task*>& list,
                            const std::vector<const Task*>& archived) {
  TaskListPlan plan;
  if (view.kind() == ViewKind::Project) {
    plan.project_space = true;
    const Project* project = app.model.find_project(view.project());
    // The link needs both lookups to succeed; a parent identifier that matches no project leaves
    // parent_link unset, while project_space stays true.
    if (project != nullptr && project->parent) {
      if (const Project* parent = app.model.find_project(*project->parent))
        plan.parent_link.emplace(parent->id, parent_link_text(parent->name));
    }
    // Compares the direct parent, so grandchildren are left out; the order is that of the model's
    // projects.
    for (const Project& child : app.model.projects)
      if (child.parent == view.project()) plan.subprojects.emplace_back(child.id, child.name);
  }
  // Outside Today this stays at the start, so the whole list goes into tasks.
  auto current = list.begin();
  if (view.kind() == ViewKind::Today) {
    plan.today_sections = true;
    // The list is in date order, so the overdue tasks lead it.
    current = std::partition_point(list.begin(), list.end(),
                                   [&](const Task* task) { return task->start && *task->start < app.today; });
    // With today the 14th and starts on the 12th, 13th and 14th, current points at the third task:
    // two go to overdue and heading_count is 1. A task without a start fails the test, so the
    // split holds only if such tasks come after the overdue ones.
    plan.overdue = listed_tasks(app.model, std::span(list.begin(), current));
    plan.day_plan_card = feature_enabled(app.model, AppFeature::DaySchedule);
    plan.heading_label = day_label(app.today, app.today);
    plan.heading_count = static_cast<std::size_t>(list.end() - current);
  }
  // Tests what is left after the split, so Today with nothing but overdue tasks still gets the
  // empty state below its Overdue group.
  if (current == list.end()) plan.empty = list_empty_state(app, view);
  plan.tasks = listed_tasks(app.model, std::span(current, list.end()));
  plan.archived = listed_tasks(app.model, archived);
  return plan;
}

void show_task_list_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const TaskListPlan& plan) {
  const WorkspaceApp& app = edits.app();
  TaskListState& sections = edits.task_list();
  const Palette palette = read_palette();
  if (plan.parent_link) {
    if (add_button(ui, plain_button(plan.parent_link->second)).clicked) {
      edits.set_view(View::project_view(plan.parent_link->first));
      // The rest of the plan was made for the view just left, so nothing more of it is drawn on
      // this frame.
      return;
    }
  }
  if (plan.project_space) add_space(ui, kProjectSpace);

  if (plan.today_sections) {
    if (!plan.overdue.empty()) {
      if (folding_section(ui, bilingual("Просроченные", "Overdue"), plan.overdue.size(), palette.danger,
                          sections.overdue_open))
        task_rows(edits, ui, plan.overdue);
      add_space(ui, kSectionSpace);
    }
    if (plan.day_plan_card) {
      day_plan_card(edits, context, ui);
      add_space(ui, kSectionSpace);
    }
    (void)day_heading_button(app, ui, plan.heading_label, true, plan.heading_count);
  }

  if (plan.empty)
    empty_state_block(ui, plan.empty->icon, plan.empty->title, plan.empty->subtitle);
  else
    task_rows(edits, ui, plan.tasks);

  if (!plan.archived.empty()) {
    add_space(ui, kLowerSectionSpace);
    // The count comes from the plan, so the heading has it even while the section is folded.
    if (folding_section(ui, bilingual("Задачи в архиве", "Archived tasks"), plan.archived.size(),
                        palette.text_secondary, sections.archived_open))
      task_rows(edits, ui, plan.archived);
  }

  if (!plan.subprojects.empty()) {
    add_space(ui, kLowerSectionSpace);
    (void)strong_label(ui, bilingual("Подпроекты", "Subprojects"), ui.style().font(TextStyle::Body));
    project_navigation_rows(edits, ui, plan.subprojects);
  }
}

}  // namespace planner::workspace

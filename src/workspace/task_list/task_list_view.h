#pragma once
// The body of the list views (Inbox, Today, Someday, a project, a tag, Search, Archive,
// Trash) inside the central view's scroll area: a column of task rows or an empty state;
// Today adds its Overdue group, the day plan card and today's heading; a project adds the
// link to its parent, its archived tasks and its subprojects.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/record_id.h"
#include "model/task.h"
#include "model/view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/listed_task.h"
#include "workspace/widgets/icon.h"

namespace planner::workspace {

class Ui;

struct ListEmptyState {
  Icon icon = Icon::Inbox;
  std::string title;
  // Empty for none.
  std::string subtitle;

  bool operator==(const ListEmptyState&) const = default;
};

// What the body of one frame shows, top to bottom.
struct TaskListPlan {
  // Project view: the parent project's link ("‹", two spaces, its name), when it exists.
  std::optional<std::pair<RecordId, std::string>> parent_link;
  // Project view: 8 points after the link's place, with or without a link.
  bool project_space = false;
  // Today: the Overdue group (the leading tasks that started before today).
  bool today_sections = false;
  std::vector<ListedTask> overdue;
  // Today with the day plan feature shown.
  bool day_plan_card = false;
  std::string heading_label;
  std::size_t heading_count = 0;
  // The rows of the list, or its empty state.
  std::vector<ListedTask> tasks;
  std::optional<ListEmptyState> empty;
  // Project view: the archived tasks and the subprojects (identifier and name).
  std::vector<ListedTask> archived;
  std::vector<std::pair<RecordId, std::string>> subprojects;
};

// The empty state of a list view (the subtitle follows the application's current view).
ListEmptyState list_empty_state(const WorkspaceApp& app, const View& view);

// The plan of the body for `list` (the view's tasks in date order) and `archived` (the
// project's archived tasks; empty in other views), both places in the visible plan.
TaskListPlan task_list_plan(const WorkspaceApp& app, const View& view, const std::vector<const Task*>& list,
                            const std::vector<const Task*>& archived);

// Draws the body planned by task_list_plan and handles its clicks. A click on the parent
// link switches views and ends the body for this frame.
void show_task_list_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const TaskListPlan& plan);

}  // namespace planner::workspace

/*
 * Building the view and drawing it are separate steps: the first copies the title, task titles and
 * load text out of the app into a plain value, and the second draws from that value alone, without
 * reaching back into the app.
 */
#include "workspace/first_view.h"

#include <imgui.h>

#include "workspace/central_panel.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/view_title.h"

namespace planner::workspace {

FirstView first_view(const WorkspaceApp& app) {
  FirstView view;
  view.title = view_title(app.model, app.view);
  for (const Task& task : collect_view_tasks({app.model, app.today, app.search_text}, app.view))
    view.task_titles.push_back(task.title);
  view.load_text = app.load_text;
  return view;
}

void show_first_view(const FirstView& view) {
  begin_central_panel("##central");
  ImGui::TextUnformatted(view.title.c_str());
  ImGui::Separator();
  // The text goes in as an argument to "%s", so a percent sign inside it is shown and not read as
  // a format.
  if (view.load_text) ImGui::TextWrapped("%s", view.load_text->c_str());
  for (const std::string& title : view.task_titles) ImGui::TextUnformatted(title.c_str());
  end_central_panel();
}

}  // namespace planner::workspace

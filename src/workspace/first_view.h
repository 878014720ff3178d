#pragma once
// The central panel's first form: the current view's title, the titles of its tasks in the
// view's order, and why the workspace could not be opened.

#include <optional>
#include <string>
#include <vector>

#include "workspace/workspace_app.h"

namespace planner::workspace {

struct FirstView {
  std::string title;
  std::vector<std::string> task_titles;
  std::optional<std::string> load_text;

  bool operator==(const FirstView&) const = default;
};

FirstView first_view(const WorkspaceApp& app);
void show_first_view(const FirstView& view);

}  // namespace planner::workspace

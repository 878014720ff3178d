#pragma once
// The titles of the views, in the current interface language.

#include <string>

#include "model/plan.h"
#include "model/view.h"

namespace planner::workspace {

// The view's title: its bilingual name; a project's name ("Проект" / "Project" when the
// plan has no project with that identifier); "#" and the text for a tag.
std::string view_title(const Plan& plan, const View& view);

// The diagnostic form: the variant's name, Project(7) and Tag("text") for the two with a payload.
std::string view_diagnostic(const View& view);

}  // namespace planner::workspace

/*
 * Renders a view either as a title in the interface language or as a diagnostic string built on
 * its variant name, with project and tag views handled apart because they carry a payload.
 */
#include "workspace/planning/view_title.h"

#include "model/language.h"
#include "workspace/planning/view_descriptors.h"

namespace planner::workspace {

std::string view_title(const Plan& plan, const View& view) {
  switch (view.kind()) {
    case ViewKind::Project:
      if (const Project* project = plan.find_project(view.project())) return project->name;
      // A project missing from the plan falls back to the descriptor's bilingual name below.
      break;
    case ViewKind::Tag:
      return "#" + view.tag();
    default:
      break;
  }
  const ViewDescriptor& names = view_descriptor(view.kind());
  return bilingual(names.russian, names.english);
}

std::string view_diagnostic(const View& view) {
  const std::string name = view_descriptor(view.kind()).variant;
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

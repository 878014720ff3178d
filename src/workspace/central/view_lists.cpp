#include "workspace/central/view_lists.h"

#include <memory>
#include <string>
#include <utility>

#include "base/text.h"
#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/planning/view_descriptors.h"

namespace planner::workspace {

namespace {

ViewLists build_view_lists(const WorkspaceApp& app, const View& view) {
  const TaskListSource source{app.model, app.today, app.search_text};
  ViewLists lists;
  // The list views' places in the plan; their body lists them without copying a task.
  std::vector<const Task*> places;
  std::vector<const Task*> archived;
  switch (view.kind()) {
    case ViewKind::Project: {
      ProjectViewTasks project = project_view_tasks(source, view.project());
      places = std::move(project.tasks);
      archived = std::move(project.archived);
      break;
    }
    case ViewKind::Matrix:
      places = matrix_view_tasks(source);
      lists.count = places.size();
      lists.quadrants = split_into_quadrants(app.model, places, app.today);
      return lists;
    case ViewKind::Upcoming:
      lists.upcoming = upcoming_agenda(source);
      lists.count = lists.upcoming->header_count;
      return lists;
    case ViewKind::Board:
      lists.board = board_lists(app.model);
      return lists;
    case ViewKind::Calendar:
    case ViewKind::Habits:
    case ViewKind::Timer:
    case ViewKind::Settings:
      // Their bodies gather their own lists, and their headers show no count.
      return lists;
    case ViewKind::Search:
      // A blank search lists nothing: the view asks for a search term instead of showing
      // every task.
      if (!trim_unicode(app.search_text).empty()) {
        const std::shared_ptr<const LoweredSearchTexts> lowered = app.lowered_search_texts_cache.get(
            visible_plan_stamp(app), [&] { return LoweredSearchTexts(app.model.tasks); });
        places = view_task_places({app.model, app.today, app.search_text, lowered.get()}, view);
      }
      break;
    default:
      places = view_task_places(source, view);
      if (!view_descriptor(view.kind()).task_list_body) {
        // The views with bodies of their own (the Planner, the Timeline) get the listed tasks.
        lists.tasks = listed_tasks(app.model, places);
        lists.count = lists.tasks.size();
        return lists;
      }
      break;
  }
  // Every view that comes here has a task-list body.
  lists.count = places.size();
  lists.body = task_list_plan(app, view, places, archived);
  return lists;
}

}  // namespace

std::shared_ptr<const ViewLists> current_view_lists(const WorkspaceApp& app, const View& view) {
  const ViewListsKey key{visible_plan_stamp(app), view,         app.view,
                         app.search_text,         is_english(), feature_enabled(app.model, AppFeature::DaySchedule)};
  return app.view_lists_cache.get(key, [&] { return build_view_lists(app, view); });
}

}  // namespace planner::workspace

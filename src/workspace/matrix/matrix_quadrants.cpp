/*
 * Sorts tasks into four quadrants by two yes-or-no tests, priority and date, and supplies each
 * quadrant's words and colour. The split first gathers task pointers by quadrant, then has each
 * group turned into listed tasks with the plan they belong to. A Quadrant's number is its index in
 * these arrays, so the enumerators must keep running from 0 without gaps.
 */
#include "workspace/matrix/matrix_quadrants.h"

#include "model/language.h"

namespace planner::workspace {

namespace {

constexpr float kSideBySideWidth = 520;

}  // namespace

Quadrant matrix_quadrant(const Task& task, Date today) {
  const bool important = task.priority == Priority::High;
  // The due date decides alone when there is one, even if the start has passed: on 16 December, a
  // task started on the 10th and due on the 20th is not urgent.
  const std::optional<Date> date = task.due ? task.due : task.start;
  const bool urgent = date && *date <= today;
  if (important) return urgent ? Quadrant::Do : Quadrant::Schedule;
  return urgent ? Quadrant::Delegate : Quadrant::Defer;
}

QuadrantTasks split_into_quadrants(const Plan& plan, const std::vector<const Task*>& tasks, Date today) {
  std::array<std::vector<const Task*>, kQuadrants.size()> places;
  // Appending keeps the order of `tasks` within each quadrant.
  for (const Task* task : tasks) places[static_cast<std::size_t>(matrix_quadrant(*task, today))].push_back(task);
  QuadrantTasks quadrants;
  for (std::size_t q = 0; q < places.size(); ++q) quadrants[q] = listed_tasks(plan, places[q]);
  return quadrants;
}

const char* quadrant_title(Quadrant quadrant) {
  switch (quadrant) {
    case Quadrant::Do:
      return bilingual("Сделать", "Do");
    case Quadrant::Schedule:
      return bilingual("Запланировать", "Schedule");
    case Quadrant::Delegate:
      return bilingual("Делегировать", "Delegate");
    case Quadrant::Defer:
      return bilingual("Отложить", "Defer");
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new quadrant is left out.
  return "";
}

const char* quadrant_subtitle(Quadrant quadrant) {
  switch (quadrant) {
    case Quadrant::Do:
      return bilingual("Важно и срочно", "Important and urgent");
    case Quadrant::Schedule:
      return bilingual("Важно, но не срочно", "Important, not urgent");
    case Quadrant::Delegate:
      return bilingual("Срочно, но не важно", "Urgent, not important");
    case Quadrant::Defer:
      return bilingual("Не важно и не срочно", "Neither important nor urgent");
  }
  return "";
}

Color quadrant_color(Quadrant quadrant, const Palette& palette) {
  switch (quadrant) {
    case Quadrant::Do:
      return palette.danger;
    case Quadrant::Schedule:
      return palette.accent;
    case Quadrant::Delegate:
      return palette.warning;
    case Quadrant::Defer:
      return palette.text_secondary;
  }
  return palette.text_secondary;
}

bool matrix_side_by_side(float width) { return width >= kSideBySideWidth; }

}  // namespace planner::workspace

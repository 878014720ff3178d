/*
 * Draws the matrix as an explanation followed by four cards, in pairs side by side or stacked,
 * depending on the room. The tasks arrive already sorted, so nothing here decides where a task
 * belongs. Each card goes through quadrant_card, which sets an id scope and then calls
 * show_matrix_quadrants for the frame, heading and rows. Colours are read from the shared palette
 * at each call, so a newly published theme shows in the next frame drawn.
 */
#include "workspace/matrix/matrix_view.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/components/task_row.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/count_heading.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kExplanationSpace = 10;
constexpr float kCardMinHeight = 103;
constexpr float kSubtitleSpace = 6;

void quadrant_card(WorkspaceEdits& edits, Ui& ui, Quadrant quadrant, const QuadrantTasks& tasks) {
  // The four cards are built from the same widgets; the quadrant's number in the id scope keeps
  // their ids apart.
  const IdScope scope(static_cast<std::uint64_t>(quadrant));
  show_matrix_quadrants(edits, ui, quadrant, tasks);
}

// Two cards side by side, each half the room less the spacing between them.
void quadrant_pair(WorkspaceEdits& edits, Ui& ui, Quadrant left, Quadrant right, const QuadrantTasks& tasks) {
  const float gap = ui.style().spacing.item_spacing.x;
  // With 520 points of room and a gap of 8, each card gets (520 - 8) / 2 = 256. The floor of 1
  // keeps the width positive when the room is smaller than the gap.
  const float width = std::max((ui.available_width() - gap) / 2, 1.0f);
  (void)fixed_width_column(ui, width, 0, [&](Ui& column) { quadrant_card(edits, column, left, tasks); });
  // Puts the second column beside the first with the same gap that the width was reckoned with;
  // another value would make the pair too wide or too narrow.
  same_line(ui, gap);
  (void)fixed_width_column(ui, width, 0, [&](Ui& column) { quadrant_card(edits, column, right, tasks); });
}

}  // namespace

void show_matrix_view(WorkspaceEdits& edits, GuiContext&, Ui& ui, const QuadrantTasks& tasks) {
  const Palette palette = read_palette();
  (void)wrapped_label(ui,
                      bilingual("Важные — с высоким приоритетом. Срочные — на сегодня или просроченные. Если срока "
                                "нет, учитывается дата начала.",
                                "High-priority items are important. Items due today or overdue are urgent. Without "
                                "a deadline, the start date is used."),
                      ui.style().font(TextStyle::Body), palette.text_secondary);
  add_space(ui, kExplanationSpace);
  const auto row = [&](Quadrant left, Quadrant right) {
    // Measured before either card of the row is drawn, so both cards follow the same choice.
    if (matrix_side_by_side(ui.available_width())) {
      quadrant_pair(edits, ui, left, right, tasks);
    } else {
      quadrant_card(edits, ui, left, tasks);
      quadrant_card(edits, ui, right, tasks);
    }
  };
  row(Quadrant::Do, Quadrant::Schedule);
  row(Quadrant::Delegate, Quadrant::Defer);
}

// Draws the card of one quadrant, taking its tasks by the quadrant's number. It sets no id scope
// itself, so a caller that draws several cards has to keep their ids apart, as quadrant_card does.
void show_matrix_quadrants(WorkspaceEdits& edits, Ui& ui, Quadrant quadrant, const QuadrantTasks& tasks) {
  const Palette palette = read_palette();
  const std::vector<ListedTask>& own = tasks[static_cast<std::size_t>(quadrant)];
  (void)framed(ui, section_card_frame(palette), [&](Ui& inner) {
    (void)fixed_width_column(inner, std::max(inner.available_width(), 1.0f), kCardMinHeight, [&](Ui& body) {
      const Color color = quadrant_color(quadrant, palette);
      // The count is of all the quadrant's tasks, whether or not their rows are in sight.
      count_heading(body, color, quadrant_title(quadrant), own.size());
      (void)text_label(body, quadrant_subtitle(quadrant), body.style().font(TextStyle::Body), palette.text_secondary);
      add_space(body, kSubtitleSpace);
      if (own.empty())
        (void)text_label(body, bilingual("Нет задач", "No tasks"), body.style().font(TextStyle::Body),
                         palette.text_secondary);
      // An empty list draws no rows, which leaves the "No tasks" line alone under the subtitle.
      // Rows go through the culled form because a quadrant's list has no upper limit here.
      for (const ListedTask& task : own) culled_listed_task_row(edits, body, task);
    });
  });
}

}  // namespace planner::workspace

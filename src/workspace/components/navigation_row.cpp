/*
 * Paints each row by hand: it allocates the rectangle, reports the row for accessibility, then
 * draws the background, the marker, the clipped label and the count, and handles the click last.
 * Counts come from the cached sidebar summary where it covers the view and from a scan of the
 * tasks otherwise. The tag and project lists put each row in its own id scope, and project rows
 * also get a context menu.
 */
#include "workspace/components/navigation_row.h"

#include <algorithm>
#include <memory>

#include "model/task_filters.h"
#include "workspace/app/set_view.h"
#include "workspace/components/project_menu.h"
#include "workspace/components/row_badges.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/view_descriptors.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kRowHeight = 34;
constexpr float kRadius = 6;
constexpr float kIconsOnlyWidth = 80;
constexpr float kMarkerInset = 16;
constexpr float kProjectDot = 4;
constexpr float kIconSize = 16;
constexpr float kLabelInset = 32;
constexpr float kLabelSize = 14;
constexpr float kCountSize = 12;
constexpr float kCountInset = 8;
// The count ends 8 points from the right edge and grows leftwards, so it has 22 points before it
// reaches the label's clip.
constexpr float kRoomWithCount = 30;
constexpr float kRoomWithoutCount = 5;

std::size_t count_view_tasks(const WorkspaceApp& app, const View& target) {
  return static_cast<std::size_t>(std::count_if(app.model.tasks.begin(), app.model.tasks.end(), [&](const Task& task) {
    return task_matches_view(task, target, app.today);
  }));
}

}  // namespace

std::size_t navigation_count(const WorkspaceApp& app, const View& target) {
  // Holding the shared pointer keeps the summary alive while its count is read, even if the cache
  // lets go of it.
  const std::shared_ptr<const SidebarSummary> summary = sidebar_summary(app);
  // A view the summary has no count for falls through to a pass over the whole task list, made
  // again on each call.
  if (const std::optional<std::size_t> count = summary->counts.of(target)) return *count;
  return count_view_tasks(app, target);
}

Response navigation_row(WorkspaceEdits& edits, Ui& ui, std::string_view label, const View& target, bool show_count) {
  const WorkspaceApp& app = edits.app();
  // Zero also stands for "no count wanted": neither case paints a number, and the label gets the
  // wider room.
  const std::size_t count = show_count ? navigation_count(app, target) : 0;
  // Read before the click is handled, so the tint moves to a clicked row only when the rows are
  // next drawn.
  const bool selected = app.view == target;
  const Palette palette = read_palette();
  // The width is at least 1 point, even when the layout has no room left.
  Response row = ui.allocate({std::max(ui.available_width(), 1.0f), kRowHeight}, Sense::Click);
  ui.report(row, AccessRole::Selectable, label, selected);

  Painter& painter = ui.painter();
  const Rect& rect = row.rect;
  if (selected)
    painter.filled_rect(rect, kRadius, palette.accent_soft);
  else if (row.hovered)
    painter.filled_rect(rect, kRadius, palette.fill_subtle);
  if (row.focused) paint_focus_ring(painter, rect, palette.accent);

  const bool wide = rect.width() > kIconsOnlyWidth;
  // With its left edge at 0, a row 200 wide has its marker at x = 16, and one 80 wide has it in
  // the middle, at 40.
  const Vec2 marker{wide ? rect.min.x + kMarkerInset : rect.center().x, rect.center().y};
  if (target.kind() == ViewKind::Project)
    painter.disc(marker, kProjectDot, project_color(palette, target.project()));
  else
    paint_icon(painter, view_descriptor(target.kind()).icon, marker, kIconSize,
               selected ? palette.accent : palette.text_secondary);

  if (wide) {
    const bool counted = count > 0;
    // For a row from 0 to 200 the label is cut at 170 beside a count and at 195 without one.
    const Rect clip{{rect.min.x, rect.min.y + 1},
                    {rect.max.x - (counted ? kRoomWithCount : kRoomWithoutCount), rect.max.y - 1}};
    // The huge width keeps the label on one line; the clip below cuts what does not fit.
    const TextRun run = ui.layout(label, proportional_font(kLabelSize), 1e9f, TextBreak::Anywhere);
    {
      // Its block ends before the count is drawn, which lies outside this clip.
      const ClipScope clipped(painter, clip);
      painter.text({rect.min.x + kLabelInset, rect.center().y - run.size.y / 2}, run,
                   selected ? palette.accent : palette.text);
    }
    if (counted) {
      const TextRun number = ui.layout(std::to_string(count), proportional_font(kCountSize), 1e9f, TextBreak::Anywhere);
      painter.text({rect.max.x - kCountInset - number.size.x, rect.center().y - number.size.y / 2}, number,
                   palette.text_faint);
    }
  }
  if (row.clicked) edits.set_view(target);
  hover_text_tooltip(ui, row, label);
  return row;
}

void tag_navigation_rows(WorkspaceEdits& edits, Ui& ui, const std::set<std::string>& tags) {
  for (const std::string& tag : tags) {
    const IdScope scope(tag);
    (void)navigation_row(edits, ui, tag, View::tag_view(tag), false);
  }
}

void project_navigation_rows(WorkspaceEdits& edits, Ui& ui,
                             const std::vector<std::pair<RecordId, std::string>>& projects) {
  for (const auto& [id, name] : projects) {
    // Scoped by id rather than name, so two projects with the same name still have separate
    // scopes.
    const IdScope scope(id);
    const Response row = navigation_row(edits, ui, name, View::project_view(id), true);
    // The id is copied into the closure, while `edits` is captured by reference and has to outlive
    // it.
    context_menu(ui, row, [&, project = id](Ui& menu) { show_project_editor(edits, menu, project); });
  }
}

}  // namespace planner::workspace

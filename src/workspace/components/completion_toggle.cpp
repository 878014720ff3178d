/*
 * Turns a task into the marker painted beside it, and a click on that marker into a completed or
 * reopened task. completion_mark picks the kind, colour and hover text without painting.
 * task_complete_toggle allocates the space, paints that mark and hands a click to WorkspaceEdits,
 * while toggle_task_completion changes the plan through apply_edit. Whether a click counts is
 * decided by completion_toggle_clickable alone; toggle_task_completion does not ask it again, so
 * its callers must.
 */
#include "workspace/components/completion_toggle.h"

#include <utility>

#include "model/language.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kIconSize = 16;
constexpr float kDoneRadius = 8;
constexpr float kCheckSize = 13;
// With the stroke centred on this radius, the ring's outer edge lies at 7.3 + 1.4 / 2 = 8, level
// with the disc of a completed task.
constexpr float kRingRadius = 7.3f;
constexpr float kRingStroke = 1.4f;
constexpr float kFocusInset = 2;

}  // namespace

Color priority_color(Priority priority, const Palette& palette) {
  switch (priority) {
    case Priority::High:
      return palette.danger;
    case Priority::Low:
      return palette.info;
    // Normal leaves the switch for the shared return, which also gives a value outside the enum a
    // colour.
    case Priority::Normal:
      break;
  }
  return palette.text_faint;
}

bool completion_toggle_clickable(const Task& task) {
  return !task.trashed && !task.archived && !task.event && !task.repeat_template;
}

CompletionMark completion_mark(const Task& task, const Palette& palette, bool hot) {
  using Kind = CompletionMark::Kind;
  // The event test comes first, so a task that is both an event and a repeat template is marked as
  // an event. Both early returns are unclickable.
  if (task.event) {
    return {Kind::EventIcon, task.completed ? palette.success : palette.accent, false,
            task.completed ? bilingual("Событие завершилось", "Event ended") : bilingual("Событие", "Event")};
  }
  if (task.repeat_template) {
    return {Kind::TemplateIcon, task.completed ? palette.success : palette.accent, false,
            bilingual("Шаблон повтора", "Repeat template")};
  }
  const bool clickable = completion_toggle_clickable(task);
  std::string hover_text;
  // The text stays empty for an archived or trashed task, so no tooltip promises an action that a
  // click would not perform.
  if (clickable)
    hover_text = task.completed ? bilingual("Вернуть в работу", "Reopen") : bilingual("Завершить", "Complete");
  if (task.completed) return {Kind::Done, palette.success, clickable, std::move(hover_text)};
  // Hovering or focus outweighs the priority, even on an unclickable ring: a trashed High task
  // turns from danger to accent.
  return {Kind::Ring, hot ? palette.accent : priority_color(task.priority, palette), clickable, std::move(hover_text)};
}

void toggle_task_completion(WorkspaceApp& app, const Task& task) {
  // Copied before the edit, since `task` may be an element of the very plan that the edit writes
  // to.
  const RecordId id = task.id;
  const bool completed = task.completed;
  // A completion that archives the task at once says so, and the task leaves the details pane.
  const bool archives = !completed && app.model.archive_immediately;
  EditOptions options;
  if (archives) options.notice = archive_notice_text();
  // The task leaves the selection once the plan archived it, whatever the owner then says
  // of the save; a completion that could not be made keeps it.
  (void)apply_edit(
      app,
      [&](PlanEdit& edit) {
        // A failure returns before the selection is touched, so the task stays selected.
        if (!edit.write().complete_or_reopen(id, edit.today(), completed).ok()) return EditResult::OutOfIds;
        if (archives && app.selected_task == id) app.selected_task.reset();
        return EditResult::Changed;
      },
      options);
}

void task_complete_toggle(WorkspaceEdits& edits, Ui& ui, const Task& task, Vec2 size) {
  const bool clickable = completion_toggle_clickable(task);
  // An unclickable mark still senses hovering, which the colour below depends on.
  Response response = ui.allocate(size, clickable ? Sense::Click : Sense::Hover);
  const Palette palette = read_palette();
  const CompletionMark mark = completion_mark(task, palette, response.hovered || response.focused);
  Painter& painter = ui.painter();
  const Vec2 centre = response.rect.center();
  switch (mark.kind) {
    case CompletionMark::Kind::EventIcon:
      paint_icon(painter, Icon::Event, centre, kIconSize, mark.color);
      break;
    case CompletionMark::Kind::TemplateIcon:
      paint_icon(painter, Icon::Repeat, centre, kIconSize, mark.color);
      break;
    case CompletionMark::Kind::Done:
      painter.disc(centre, kDoneRadius, mark.color);
      paint_icon(painter, Icon::Check, centre, kCheckSize, palette.background);
      break;
    case CompletionMark::Kind::Ring:
      painter.circle(centre, kRingRadius, Stroke{kRingStroke, mark.color});
      break;
  }
  if (clickable) {
    ui.state().accessibility.add(
        AccessEntry{response.id, AccessRole::CheckBox, access_label(task.title), {}, task.completed, response.rect});
    if (response.focused) paint_focus_ring(painter, response.rect.shrink(kFocusInset), palette.accent);
  }
  hover_text_tooltip(ui, response, mark.hover_text);
  // Comes last, because the edit may change the plan `task` belongs to while the steps above still
  // read it. This frame therefore paints the state before the click.
  if (clickable && response.clicked) edits.toggle_task_completion(task);
}

}  // namespace planner::workspace

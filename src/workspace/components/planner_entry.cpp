/*
 * Keeps at most one quick-entry draft per day in app.planner.entries and takes it to a saved task.
 * A save parses the draft, checks its project, moves its base to the confirmed marker and submits
 * through save_task_with_undo. A save left without an answer stays in the entry as `unsettled`
 * until settle_planner_entries is given the verdict on it.
 */
#include "workspace/components/planner_entry.h"

#include <string>
#include <utility>

#include "model/language.h"
#include "workspace/components/plan_edit.h"

namespace planner::workspace {

void open_planner_entry(WorkspaceApp& app, Date day) {
  if (app.planner.entries.contains(day)) return;
  PlannerEntryDraft entry;
  entry.base_marker = confirmed_marker(app);
  entry.day = day;
  entry.focus_title = true;
  app.planner.entries.emplace(day, std::move(entry));
}

bool planner_entry_open(const WorkspaceApp& app, Date day) { return app.planner.entries.contains(day); }

Result<Task, QuickEntryError> planner_entry_draft(const PlannerEntryDraft& entry) {
  return parse_quick_entry(entry.task, entry.day, entry.text, entry.duration_text);
}

void follow_confirmed_base(const WorkspaceApp& app, PlannerEntryDraft& entry) {
  // With no confirmed marker the entry keeps the base it has.
  if (const std::optional<Marker> confirmed = confirmed_marker(app)) entry.base_marker = confirmed;
}

const char* deleted_project_text() {
  return bilingual("Этот проект удалён. Выберите другой проект или Входящие.",
                   "This project was deleted. Choose another project or Inbox.");
}

const char* unconfirmed_entry_text() {
  return bilingual("Запись не подтверждена. Черновик сохранён.", "Save was not confirmed. Your draft is still open.");
}

bool save_planner_entry(WorkspaceApp& app, PlannerEntryDraft& entry, bool refocus) {
  auto parsed = planner_entry_draft(entry);
  const auto refuse = [&](std::string text) {
    entry.error = std::move(text);
    entry.focus_title = refocus;
    return false;
  };
  if (!parsed.ok()) return refuse(parsed.error().message);
  Task task = std::move(parsed).value();
  // Looked up at save time, since the project may have gone while the entry was open. A task
  // without a project passes.
  if (task.project && app.model.find_project(*task.project) == nullptr) return refuse(deleted_project_text());
  follow_confirmed_base(app, entry);
  // The task is copied in, because an unsettled save below still needs it as the form that was
  // sent.
  TaskSubmission submission = save_task_with_undo(app, task, entry.base_marker);
  const SubmitOutcome& outcome = submission.outcome;
  // The entry is left in the map; removing it is up to the caller.
  if (outcome.kind == SubmitOutcome::Kind::Saved) return true;
  if (outcome.kind == SubmitOutcome::Kind::Refused) return refuse(outcome.text);
  // `sent` is filled here: only running out of identifiers leaves it empty, and that has returned
  // as refused.
  if (outcome.unsettled())
    entry.unsettled = UnsettledSave<Task, SentTask>{std::move(task), std::move(*submission.sent)};
  return refuse(unconfirmed_entry_text());
}

std::optional<SaveFate> settle_planner_entries(WorkspaceApp& app, const SaveVerdict& verdict) {
  std::optional<SaveFate> settled;
  for (auto it = app.planner.entries.begin(); it != app.planner.entries.end();) {
    PlannerEntryDraft& entry = it->second;
    const auto taken = take_settled(entry.unsettled, verdict);
    if (!taken) {
      ++it;
      continue;
    }
    settled = taken->fate;
    const auto now = planner_entry_draft(entry);
    // The draft is parsed again because its text may have changed since the save. If it now makes
    // another task, the entry stays open, so the newer typing is not lost.
    if (taken->fate == SaveFate::Stored && now.ok() && now.value() == taken->save.form) {
      // erase gives the entry after the removed one, so the loop must not step forward again.
      it = app.planner.entries.erase(it);
      continue;
    }
    ++it;
  }
  return settled;
}

}  // namespace planner::workspace

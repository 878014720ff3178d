/*
 * Keeps at most one entry draft per day in app.planner_entries and turns a draft into a task when
 * it is saved. Saving parses the line, checks the project, takes the newest confirmed marker and
 * submits; a failure at any of these points leaves a message in the draft. A successful save only
 * returns true and leaves the draft in place. A pending save remembers the text it sent, which
 * settle_planner_entries uses later to decide whether the draft closes.
 */
#include "workspace/planner_entry/planner_entry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/text.h"
#include "model/language.h"
#include "workspace/edit_submission.h"
#include "workspace/late_confirmation.h"

namespace planner::workspace {

void open_planner_entry(WorkspaceApp& app, Date day) {
  // A second opening must not replace the draft, or the text typed so far would be lost.
  if (app.planner_entries.contains(day)) return;
  PlannerEntryDraft entry;
  entry.base_marker = confirmed_marker(app);
  entry.day = day;
  entry.focus_title = true;
  app.planner_entries.emplace(day, std::move(entry));
}

bool planner_entry_open(const WorkspaceApp& app, Date day) { return app.planner_entries.contains(day); }

Result<Task, QuickEntryError> planner_entry_draft(const PlannerEntryDraft& entry) {
  auto parsed = parse_quick_entry(entry.task, entry.day, entry.text, entry.duration_text);
  if (!parsed.ok()) return err(std::move(parsed).error());
  Task task = std::move(parsed).value();
  // The parser appends the line's tags after the card's own; those are folded to lower
  // case, so "#Home #home" is one tag.
  std::vector<std::string> tags(entry.task.tags);
  // Starts after the card's own tags, which are kept unchanged. The comparison is exact: a card
  // tag "Work" with "#Garden #WORK" in the line gives Work, garden, work.
  for (std::size_t i = entry.task.tags.size(); i < task.tags.size(); ++i) {
    std::string tag = to_unicode_lower(task.tags[i]);
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
  }
  task.tags = std::move(tags);
  return task;
}

void follow_confirmed_base(const WorkspaceApp& app, PlannerEntryDraft& entry) {
  // Without a link the marker stays as it was when the draft was opened.
  if (app.link) entry.base_marker = app.link->confirmed.marker;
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
  // Each failing path ends here, so the typed text survives and only the message and the focus
  // request change.
  const auto refuse = [&](std::string text) {
    entry.error = std::move(text);
    entry.focus_title = refocus;
    return false;
  };
  if (!parsed.ok()) return refuse(parsed.error().message);
  Task task = std::move(parsed).value();
  // The project can disappear while the draft is open. A task without a project skips this check.
  if (task.project && app.model.find_project(*task.project) == nullptr) return refuse(deleted_project_text());
  follow_confirmed_base(app, entry);
  const SubmitOutcome outcome = save_task_with_undo(app, std::move(task), entry.base_marker);
  // Forgets the text of an earlier pending save; only a new Pending outcome sets it again.
  entry.sent_text.reset();
  switch (outcome.kind) {
    case SubmitOutcome::Kind::Saved:
      return true;
    case SubmitOutcome::Kind::Refused:
      return refuse(outcome.text);
    case SubmitOutcome::Kind::Pending:
      entry.sent_text = entry.text;
      break;
    case SubmitOutcome::Kind::NotSaved:
      break;
  }
  return refuse(unconfirmed_entry_text());
}

void settle_planner_entries(WorkspaceApp& app, bool save_confirmed) {
  for (auto it = app.planner_entries.begin(); it != app.planner_entries.end();) {
    PlannerEntryDraft& entry = it->second;
    if (late_confirmation_closes(entry.sent_text, save_confirmed, &entry.text)) {
      // erase returns the following entry, so the increment is skipped, and `entry` must not be
      // used after this.
      it = app.planner_entries.erase(it);
      continue;
    }
    ++it;
  }
}

}  // namespace planner::workspace

// The task editor's turn in the frame: the window with the editor's body; its buttons or
// Ctrl+Enter save, its close button, Cancel or Escape close it.

#include "base/text.h"
#include "workspace/components/draft_validation.h"
#include "workspace/components/editor_base.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/editor/editor_chrome.h"
#include "workspace/editor/task_editor_window.h"
#include "workspace/frame/dialog_steps.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/window_size.h"

namespace planner::workspace {

namespace {

bool save_shortcut(GuiContext& context) {
  return context.input().consume_key(Key::Enter, Modifiers::command()) ||
         context.input().consume_key(Key::Enter, Modifiers{.super = true});
}

void close_editor(WorkspaceApp& app) {
  release_keyboard_focus();
  app.editing_task.reset();
}

// Saves the draft; true when the save was confirmed and the editor closes.
bool save(WorkspaceApp& app, TaskDraft& draft) {
  auto task = validate_editor_draft(draft, app.today);
  if (!task.ok()) {
    draft.save_notice = SaveNotice::message(task.error().message);
  } else if (draft.save_progress == SaveProgress::Sent) {
    // A second save never races the first: nothing is sent until its outcome is known.
    draft.save_notice = SaveNotice::awaiting();
  } else {
    draft.save_progress = SaveProgress::Idle;
    base_on_shown_version(app, draft);
    Task made = std::move(task).value();
    TaskSubmission submission =
        save_task_with_undo(app, task_to_save(draft, made, app.model, app.today), app.editor_base);
    const SubmitOutcome& outcome = submission.outcome;
    if (outcome.unsettled()) {
      draft.save_progress = SaveProgress::Sent;
      draft.save_notice = SaveNotice::awaiting();
      draft.unsettled = UnsettledSave<Task, SentTask>{std::move(made), std::move(*submission.sent)};
    } else if (outcome.kind == SubmitOutcome::Kind::Saved) {
      close_editor(app);
      return true;
    } else if (outcome.kind == SubmitOutcome::Kind::NotSaved) {
      draft.save_notice = SaveNotice::not_confirmed();
    } else {
      draft.save_notice = SaveNotice::message(outcome.text);
    }
  }
  draft.focus_title = trim_unicode(draft.task.title).empty();
  return false;
}

}  // namespace

void run_task_editor(WorkspaceApp& app, WorkspaceEdits& edits, GuiContext& context) {
  if (!app.editor) return;
  TaskDraft draft = std::move(*app.editor);
  app.editor.reset();

  const bool existing = app.editing_task.has_value();
  const float window_width = window_size().x;
  const EditorChrome chrome = editor_chrome(draft, existing, window_width);
  if (chrome.narrow && existing && draft.save_notice.kind == SaveNotice::Kind::None) draft.focus_title = false;

  EditorRequests requests;
  requests.save = save_shortcut(context);
  const ModalResponse modal = show_modal(context, app.ui, themed_modal(app.ui, "task-editor"), [&](Ui& ui) {
    const EditorRequests body = show_task_editor_body(edits, context, ui, draft, chrome);
    requests.close = requests.close || body.close;
    requests.save = requests.save || body.save;
  });

  if (requests.close || modal_closes(ModalKind::TaskEditor, modal.signals())) {
    close_editor(app);
    return;
  }
  // The plan the banner showed this frame: a save in a later frame is made over it.
  const std::optional<Marker> shown = shown_plan_marker(app);
  if (requests.save && save(app, draft)) return;
  draft.banner_marker = shown;
  app.editor = std::move(draft);
}

}  // namespace planner::workspace

#pragma once
// The task editor's window around the form: the banner that tells how the draft relates to
// the confirmed plan, the kind switch of a new entry, the status and notice lines after a
// save, and the Cancel and save buttons. The frame's editor step shows the body in the
// "task-editor" modal and saves when it asks.

#include <optional>
#include <string>
#include <string_view>

#include "model/plan.h"
#include "model/task.h"
#include "protocol/marker.h"
#include "workspace/app/task_draft.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/editor/editor_chrome.h"

namespace planner::workspace {

class GuiContext;
class Ui;

// The form's scroll area: at most the window height less 185 and less `given_up`, the room
// the plan-changed banner over it and the status and notice lines under it take; never
// below 120 (32 narrow). The window's fixed parts fit in the 185, so the buttons stay in the
// window whatever shows around the form.
float editor_form_max_height(float window_height, bool narrow, float given_up);

// The link's status line under the form: reading the confirmed workspace, a save's outcome
// unknown, or "Waiting for the workspace owner." while a desktop save's answer is awaited or
// a read has run for 100 ms (not while a settings action runs); none without a link or with
// nothing to say.
std::optional<std::string> editor_status_line(const WorkspaceApp& app, Clock::time_point now);

// The notice under the form in the error colour: the message, or "Save was not confirmed.
// Your draft is still open." while a save is awaited or failed; none otherwise.
std::optional<std::string> save_notice_text(const SaveNotice& notice);

// The kind switch of a new entry: Event fills an empty start text with today and opens the
// Dates section; a typed start stays.
void set_entry_kind(TaskDraft& draft, bool event, Date today);

// The editor's buttons of a wide window, laid out from the right: the primary button with
// the label and the hover text "Ctrl+Enter" (its click becomes `save`), then "Cancel" /
// "Отмена" at least 30 high (its click is or-ed into `cancel`).
void editor_footer_buttons(Ui& ui, bool& save, std::string_view label, bool& cancel);

// The window's body for the draft inside the "task-editor" modal: the title row, the banner,
// the form in its scroll area, the status and notice lines, and the buttons. Reports the
// close and save requests of its buttons.
EditorRequests show_task_editor_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, TaskDraft& draft,
                                     const EditorChrome& chrome);

}  // namespace planner::workspace

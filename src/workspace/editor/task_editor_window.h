#pragma once
// The task editor's window around the form: its title and primary button, its width, the
// banner that tells how the draft relates to the confirmed plan, the status and notice lines
// after a save, and the Cancel and save buttons. The frame's editor step shows it in the
// "task-editor" modal and saves when asked.

#include <optional>
#include <string>

#include "local/protocol/marker.h"
#include "model/plan.h"
#include "model/task.h"
#include "workspace/editor/task_draft.h"
#include "workspace/workspace_app.h"

namespace planner::workspace {

class GuiContext;
class Ui;

struct EditorWindowTexts {
  std::string title;
  std::string primary;

  bool operator==(const EditorWindowTexts&) const = default;
};

// "Task" / "Event" with "Save" for an existing task or event; "New task" with "Create task"
// and "New event" with "Create event" for a new one.
EditorWindowTexts editor_window_texts(bool existing, bool event);

// How the window is laid out on a screen: its texts, the width of its content (the screen
// less 72, or less 56 below 600 points, within 1..540) and whether it takes the narrow form.
struct EditorWindowLayout {
  EditorWindowTexts texts;
  float content_width = 0;
  bool narrow = false;
};
EditorWindowLayout editor_window_layout(const WorkspaceApp& app, const TaskDraft& draft, float screen_width);

// The form's scroll area: at most the screen height less 185, never below 120 (32 narrow).
float editor_form_max_height(float screen_height, bool narrow);

// What the banner over the form says, shown when the base marker differs from the confirmed
// one: the stored version of the edited task, or that it was deleted; nothing more for a new
// one.
struct EditorBanner {
  bool shown = false;
  // "Saved: {title} · {due}" and the stored task for "Current version".
  std::optional<std::string> saved_line;
  std::optional<Task> stored;
  bool deleted = false;
};
EditorBanner editor_banner(const std::optional<Marker>& base, const std::optional<Marker>& confirmed,
                           const Plan& visible, const Task& edited);

// The notice under the form: the message, or "Save was not confirmed. Your draft is still
// open." while a save is awaited or failed; none while there is nothing to say.
std::optional<std::string> save_notice_text(const SaveNotice& notice);

// The kind switch of a new entry: Event fills an empty start text with today and opens the
// Dates section; a typed start stays.
void set_entry_kind(TaskDraft& draft, bool event, Date today);

// The primary button's hover text.
inline constexpr const char* kSaveShortcutText = "Ctrl+Enter";

// The editor's buttons, laid out from the right: the primary button with the label and the
// hover text "Ctrl+Enter" (its click becomes `save`), then "Cancel" / "Отмена" at least 30
// high (its click is added to `cancel`).
void editor_footer_buttons(Ui& ui, bool& save, std::string_view label, bool& cancel);

// What the window's body asks of its step: to close (the title row's close button or
// Cancel) or to save (the primary button).
struct TaskEditorBody {
  bool close = false;
  bool save = false;
};

// The window's body for the draft, inside the "task-editor" modal.
TaskEditorBody show_task_editor_body(WorkspaceApp& app, GuiContext& context, Ui& ui, TaskDraft& draft,
                                     const EditorWindowLayout& layout);

}  // namespace planner::workspace

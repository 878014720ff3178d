#pragma once
// The body of the task editor: a card with the title and description, the project and
// priority row, and four foldable sections (Dates, Repeat, Checklist, Tags and status) of
// which at most one is open, each chip showing a summary of its section. It edits the draft
// in place every frame; nothing reaches the plan before Save validates the draft.

#include "base/date.h"
#include "model/plan.h"
#include "workspace/app/task_draft.h"

namespace planner::workspace {

class GuiContext;
class Ui;

// The names of the form's own fields (the Dates fields are field_widgets.h's).
inline constexpr const char* kTitleFieldName = "editor-title";
inline constexpr const char* kDescriptionFieldName = "editor-description";
inline constexpr const char* kNewItemFieldName = "editor-new-item";
inline constexpr const char* kTagsFieldName = "editor-tags";

// Below this screen width the title is smaller and the focused field is kept above an
// on-screen keyboard.
inline constexpr float kNarrowEditorScreen = 600;
// Below this area width the time and duration start a second row of the Dates section.
inline constexpr float kNarrowDatesArea = 470;

// The whole form for the draft, with the plan's projects for the project picker and
// `today` for the chips and the repeat preview.
void show_task_editor_form(Ui& ui, GuiContext& context, TaskDraft& draft, const Plan& plan, Date today);

// The project picker's width beside the 120-point priority picker: the room left less 120
// and the item spacing, within 90..210.
float project_picker_width(float available, float item_spacing);

// The project picker's text: the project's name when the plan holds it, else "No project".
std::string project_picker_text(const Plan& plan, std::optional<RecordId> project);

// The title's font size: 23, or 18 on a screen narrower than 600 points.
float editor_title_size(float screen_width);

// The check box "In progress": unticking it also takes the task out of its custom board
// column; ticking it again does not put it back.
void set_in_progress(Task& task, bool in_progress);

// The checklist's "New item" text as a new item: appended trimmed (not done) and the text
// emptied; a blank text adds nothing and stays. Returns whether an item was added.
bool add_new_checklist_item(TaskDraft& draft);

}  // namespace planner::workspace

#pragma once
// The two forms of a planner day's quick entry card: the full form of the narrow planner
// (heading, title, pickers, note, duration, Cancel and Save) and the pieces of the week
// view's compact card (the large title field and the icon toolbar).

#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "model/plan.h"
#include "workspace/app/planner_entry_state.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

class Ui;

// The name of one of the entry's fields ("planner-entry-title", "-note", "-duration") for
// its day, so that entries of different days never share a field.
std::string planner_entry_field_name(std::string_view field, Date day);

struct PlannerEntryClicks {
  TextFieldResponse title;
  bool cancel = false;
  bool save = false;
};

// The full form; the title or the note changed in this frame clears the message, which is
// shown otherwise.
PlannerEntryClicks planner_entry_form(Ui& ui, PlannerEntryDraft& entry, const Plan& plan);

// The compact card's title field, at least 80 points high, with the two-line hint.
TextFieldResponse planner_entry_compact_title(Ui& ui, PlannerEntryDraft& entry);

// The compact card's note and duration fields and the message, shown while any is there.
// Returns whether the note changed.
bool planner_entry_panel(Ui& ui, PlannerEntryDraft& entry);

// The compact card's icons: Note, Priority, Project, Duration, Cancel and Save.
PlannerEntryClicks planner_entry_toolbar(Ui& ui, PlannerEntryDraft& entry, const Plan& plan);

// The project button's text: the entry's project by name, or "Inbox" for none or for a
// project the plan no longer has.
std::string planner_entry_project_name(const Plan& plan, const PlannerEntryDraft& entry);

// Whether the Note and Duration icons show selected.
bool planner_entry_note_selected(const PlannerEntryDraft& entry);
bool planner_entry_duration_selected(const PlannerEntryDraft& entry);

// The bodies of the toolbar's and the form's pickers: at least the anchor's width and 220.
void project_picker_popup_body(Ui& ui, float min_width, const Plan& plan, PlannerEntryDraft& entry);
void priority_picker_popup_body(Ui& ui, float min_width, PlannerEntryDraft& entry);

}  // namespace planner::workspace

#pragma once
// The name dialog's body and what a confirmed dialog does to the plan.

#include <optional>
#include <string>

#include "model/plan.h"
#include "model/record_id.h"
#include "protocol/marker.h"
#include "workspace/app/name_dialog_state.h"
#include "workspace/app/workspace_app.h"
#include "workspace/widgets/layers/dialog_buttons.h"

namespace planner::workspace {

class Ui;

// The name field's one identifier, whatever the dialog's kind.
inline constexpr std::string_view kNameFieldName = "entity-name";

// "New project", "New subproject", "Edit project", "New habit", "Rename habit", "New column"
// or "Rename column", in the current language.
std::string name_dialog_title(const NameDialog& dialog);

// Whether the dialog only creates a record (nothing stored that a change made elsewhere
// could overwrite).
bool name_dialog_creates(const NameDialog& dialog);

// The record an edit or rename dialog changes; none for a dialog that creates one.
struct NamedRecord {
  SentName::Record record = SentName::Record::Project;
  RecordId id = 0;
};
std::optional<NamedRecord> renamed_record(const NameDialog& dialog);

// The stored texts of a record: a project's name and description, a habit's or column's
// name; none when the plan lacks it.
std::optional<NameTexts> record_texts(const Plan& plan, SentName::Record record, RecordId id);

// The stored texts of what an edit or rename dialog changes; none for a new record or one
// the plan lacks.
std::optional<NameTexts> stored_name_texts(const Plan& plan, const NameDialog& dialog);

struct NameDialogOutcome {
  enum class Kind { Applied, ProjectCreated, OutOfIds };
  Kind kind = Kind::Applied;
  RecordId project = 0;  // ProjectCreated only

  bool operator==(const NameDialogOutcome&) const = default;
};

// Applies the confirmed dialog to `plan` with the name (and a project's description)
// trimmed of Unicode white space. An edit or rename of a record that no longer exists
// changes nothing and counts as applied. With an origin, an edit or rename writes only the
// texts that differ from it, so a text changed elsewhere and left alone here is kept.
// OutOfIds leaves the plan unchanged.
NameDialogOutcome apply_name_dialog(const NameDialog& dialog, Plan& plan);

// The plan-changed banner's lines: none while the dialog's base is the confirmed marker
// (with no link the confirmed marker counts as absent);
// otherwise "Plan changed. Your draft is still open." and, for an edit or rename of a
// record the plan still holds, "Saved: …" with its stored name (and a project's
// description, joined by one space).
std::vector<std::string> name_dialog_banner(const WorkspaceApp& app, const NameDialog& dialog);

// The body, 320 wide: title row (its close button cancels), banner, the name field (which
// takes keyboard focus whenever no widget has it), a project's description, and the
// Save / Cancel row. Sets `answer.cancelled` on a cancel and `answer.confirmed` on Save.
void show_name_dialog(Ui& ui, NameDialog& dialog, const WorkspaceApp& app, DialogAnswer& answer);

}  // namespace planner::workspace

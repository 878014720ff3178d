#pragma once
// The small labelled widgets the task editor's form and its Repeat section are built from.
// Each edits one text or flag of the draft in place or reports a request; none parses,
// validates or saves (that is the draft's validation, on Save).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "model/record_id.h"
#include "model/recurrence/repeat_rule.h"
#include "model/task.h"
#include "workspace/components/picker_lists.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

class Ui;

// A field's label above it, in the muted text colour.
void field_label(Ui& ui, std::string_view text);

// Where a field's label goes: above it (the Dates grid) or before it on its row.
enum class LabelPlace : std::uint8_t { Above, Before };

// The names of the fields, by which a focus request or a test finds them.
inline constexpr const char* kStartFieldName = "editor-start-date";
inline constexpr const char* kDeadlineFieldName = "editor-due-date";
inline constexpr const char* kTimeFieldName = "editor-time";
inline constexpr const char* kDurationFieldName = "editor-duration";
inline constexpr const char* kRepeatEndFieldName = "editor-repeat-end";
std::string checklist_item_field_name(std::size_t index);

// The label, then a one-line date field 96 wide with the hint "DD.MM.YYYY" / "ДД.ММ.ГГГГ".
// When the field is left holding a readable date, the text takes the "%d.%m.%Y" form
// (2025-03-05 becomes 05.03.2025); any other text stays exactly as typed. `name` names the
// field.
TextFieldResponse date_text_field(Ui& ui, std::string& text, std::string_view label, std::string_view name,
                                  LabelPlace place = LabelPlace::Above);
// The date field labelled "Deadline" / "Крайний срок", on the deadline text.
TextFieldResponse deadline_field(Ui& ui, std::string& due_text);
// "Time" / "Время" above a field 65 wide with the hint "HH:MM" / "ЧЧ:ММ".
TextFieldResponse time_field(Ui& ui, std::string& time_text);
// "Duration, min" / "Длительность, мин" above a field 98 wide with the hint "No estimate".
TextFieldResponse duration_field(Ui& ui, std::string& estimate_text);

// "Project" / "Проект" above a drop-down ("project") `width` wide showing `shown`, listing
// the entries. Returns whether the project changed.
bool project_picker(Ui& ui, std::optional<RecordId>& project, std::string_view shown, float width,
                    const PickerEntries<std::optional<RecordId>>& entries);
inline constexpr float kPriorityPickerWidth = 120;
// "Priority" / "Приоритет" above a drop-down ("priority") 120 wide showing the priority's
// label, listing High, Normal, Low. Returns whether the priority changed.
bool priority_picker(Ui& ui, Priority& priority);

// One checklist item in a row: a check box for done, its title in a field, and "×" with the
// tooltip "Remove item" / "Удалить пункт". Returns `index` when "×" was clicked (the caller
// removes the row after drawing them all).
std::optional<std::size_t> checklist_row(Ui& ui, ChecklistItem& item, std::size_t index);

// The pickers of one calendar day of a monthly or yearly rule (pattern, day or week and
// weekday, and for a yearly rule the month); defaults come from `reference`.
void calendar_day_editor(Ui& ui, CalendarDay& day, bool yearly, Date reference);
// One calendar-day row: the editor, then, when `removable`, "×" with the tooltip
// "Remove date" / "Убрать дату". Returns `index` when "×" was clicked.
std::optional<std::size_t> calendar_day_row(Ui& ui, CalendarDay& day, bool yearly, Date reference, std::size_t index,
                                            bool removable);

}  // namespace planner::workspace

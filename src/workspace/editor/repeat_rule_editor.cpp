/*
 * Draws the repeat settings of a task draft and applies each edit as it is made.
 * show_repeat_rule_editor runs from top to bottom: the kind decides which controls follow, the
 * reference date supplies defaults, and the preview comes last so that it sees the edits of the
 * same frame. Changes with side effects on the rule go through the functions of repeat_rule_edits,
 * while plain numbers and flags are edited in place. Inside the loops over days, clicks are noted
 * and acted on after the loop.
 */
#include "workspace/editor/repeat_rule_editor.h"

#include <optional>
#include <string>

#include "model/language.h"
#include "workspace/components/picker_lists.h"
#include "workspace/editor/field_widgets.h"
#include "workspace/editor/repeat_rule_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/check_box.h"
#include "workspace/widgets/drag_value.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/selectable.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kKindPickerWidth = 220;
constexpr std::uint32_t kMaxInterval = 100;
constexpr std::uint32_t kMaxCount = 9999;

FontChoice body(const Ui& ui) { return ui.style().font(TextStyle::Body); }

// The list edits a copy, not task.repeat. set_repeat_kind compares the new kind with the stored
// one, so if the picker had already overwritten it, the call would see no change and skip
// resetting the calendar days.
void repeat_kind_picker(Ui& ui, Task& task) {
  const PickerEntries<Repeat> entries = repeat_kind_entries();
  Repeat chosen = task.repeat;
  (void)drop_down(ui, "repeat", repeat_label(task.repeat), kKindPickerWidth,
                  [&](Ui& list) { (void)picker_list(list, entries, chosen); });
  set_repeat_kind(task, chosen);
}

void repeat_interval_field(Ui& ui, Task& task) {
  field_label(ui, repeat_interval_label(task.repeat));
  same_line(ui);
  (void)drag_value(ui, task.repeat_rule.interval, DragValueOptions{"interval", 1, kMaxInterval, 0.25f, 0});
}

// Shows one row per calendar day, or a default row while the rule has none. Removal and adding
// come after the rows, so the vector keeps its size while references into it are in use.
void calendar_days(Ui& ui, Task& task, Date reference) {
  const bool yearly = task.repeat == Repeat::Yearly;
  std::vector<CalendarDay>& days = task.repeat_rule.calendar_days;
  if (days.empty()) {
    const CalendarDay shown = default_calendar_day(task.repeat, reference);
    // The default row edits a copy that is stored only once it differs, so opening the section
    // leaves the rule empty and the row keeps following the reference date. It uses index 0, the
    // same id scope the first stored row will have.
    CalendarDay edited = shown;
    (void)calendar_day_row(ui, edited, yearly, reference, 0, false);
    if (edited != shown) days.push_back(edited);
  } else {
    // A single remaining day has no remove button, so removal can't empty the list.
    const bool removable = days.size() > 1;
    std::optional<std::size_t> removal;
    for (std::size_t at = 0; at < days.size(); ++at) {
      if (const auto clicked = calendar_day_row(ui, days[at], yearly, reference, at, removable)) removal = clicked;
    }
    // Erasing inside the loop would shift later entries and make it skip one.
    if (removal) days.erase(days.begin() + static_cast<std::ptrdiff_t>(*removal));
  }
  if (add_button(ui, plain_button(bilingual("+ Добавить дату", "+ Add date"))).clicked)
    add_calendar_day(task.repeat_rule, task.repeat, reference);
}

void weekday_toggles(Ui& ui, RepeatRule& rule, Date reference) {
  field_label(ui, bilingual("Дни недели", "Days of the week"));
  // One snapshot serves the whole row of toggles. A click is applied after the loop, so the
  // highlights and enabled states drawn in this frame agree with each other.
  const std::array<bool, 7> shown = shown_weekdays(rule, reference);
  const std::array<const char*, 7> names = weekday_short_name();
  std::optional<std::size_t> clicked;
  for (std::size_t day = 0; day < 7; ++day) {
    if (day > 0) same_line(ui, 4);
    // Blocks the toggle of the only weekday that is on, as decided by weekday_toggle_enabled.
    gated_scope(ui, weekday_toggle_enabled(shown, day), [&](Ui& scope) {
      if (selectable_label(scope, names[day], shown[day]).clicked) clicked = day;
    });
  }
  if (clicked) click_weekday(rule, reference, *clicked);
}

// Draws the three choices, then the input belonging to the end the rule now has.
void repeat_end_editor(Ui& ui, TaskDraft& draft, Date reference) {
  field_label(ui, bilingual("Окончание", "Ends"));
  const RepeatEndChoice current = repeat_end_choice(draft.task.repeat_rule.end);
  const std::pair<RepeatEndChoice, const char*> choices[] = {
      {RepeatEndChoice::Never, bilingual("Никогда", "Never")},
      {RepeatEndChoice::After, bilingual("После", "After")},
      {RepeatEndChoice::OnDate, bilingual("По дату", "On date")},
  };
  for (const auto& [choice, label] : choices) {
    same_line(ui);
    if (selectable_label(ui, label, choice == current).clicked) choose_repeat_end(draft, choice, reference);
  }
  // Read after the choices, so the count or date field of a newly clicked choice appears in the
  // same frame, while `current` above still highlights the earlier one.
  RepeatEnd& end = draft.task.repeat_rule.end;
  if (auto* count = std::get_if<RepeatEnd::Count>(&end.value)) {
    same_line(ui);
    (void)drag_value(ui, count->count, DragValueOptions{"count", 1, kMaxCount, 0.25f, 0});
    same_line(ui);
    field_label(ui, bilingual("повторов", "occurrences"));
  } else if (end.as_date() != nullptr) {
    // The field edits the draft's end text, not the date held in `end`; repeat_preview reads the
    // date from that text.
    same_line(ui);
    (void)date_text_field(ui, draft.repeat_end_text, bilingual("До", "Until"), kRepeatEndFieldName, LabelPlace::Before);
  }
}

// Draws nothing when repeat_preview has no dates to offer, for instance while the start date can't
// be read.
void preview(Ui& ui, const TaskDraft& draft, Date today) {
  const std::optional<RepeatPreview> next = repeat_preview(draft, today);
  if (!next) return;
  text_label(ui, next->heading, body(ui), read_palette().text_secondary);
  text_label(ui, preview_dates_text(next->dates), body(ui), read_palette().text);
}

}  // namespace

void show_repeat_rule_editor(Ui& ui, TaskDraft& draft, Date today) {
  Task& task = draft.task;
  // An occurrence gets a single line of text and none of the controls, so its rule can't be edited
  // from here.
  if (task.series_date) {
    text_label(ui, bilingual("Экземпляр повторяющейся задачи", "Recurring item occurrence"), body(ui),
               read_palette().text);
    return;
  }
  repeat_kind_picker(ui, task);
  // Tested after the picker, so a kind chosen in this frame immediately brings up or hides the
  // rest.
  if (task.repeat == Repeat::Never) return;
  const Date reference = repeat_reference_date(draft, today);
  repeat_interval_field(ui, task);
  // With the AfterCompletion kind the box is left out and the flag keeps its value.
  if (task.repeat != Repeat::AfterCompletion)
    (void)check_box(
        ui, task.repeat_after_completion,
        bilingual("Создавать новую только после завершения предыдущей", "Create the next occurrence after completion"));
  if (task.repeat == Repeat::Monthly || task.repeat == Repeat::Yearly)
    calendar_days(ui, task, reference);
  else if (task.repeat == Repeat::Weekly)
    weekday_toggles(ui, task.repeat_rule, reference);
  repeat_end_editor(ui, draft, reference);
  preview(ui, draft, today);
}

}  // namespace planner::workspace

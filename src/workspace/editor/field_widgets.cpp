/*
 * Draws the labelled text fields, pickers and rows of a task form, writing what the user enters
 * straight into the references passed in. Text fields go through labelled_field, which places the
 * label and hands back the field's response, and date fields also rewrite their text when focus
 * leaves. Pickers build a list of label and value pairs and let picker_list change the current
 * value. Rows that can be removed draw inside an id scope made from their index and return that
 * index on a click, so the caller does the erasing once its loop is over.
 */
#include "workspace/editor/field_widgets.h"

#include <algorithm>
#include <array>

#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/editor/repeat_rule_edits.h"
#include "workspace/planning/day_labels.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/check_box.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDateFieldWidth = 96;
constexpr float kTimeFieldWidth = 65;
constexpr float kDurationFieldWidth = 98;
constexpr float kRemoveButtonWidth = 28;
constexpr float kRowHeight = 30;
// Lower limit for a checklist title; a very narrow row overflows instead of shrinking the title to
// nothing.
constexpr float kMinTitleWidth = 80;
constexpr float kLongListHeight = 240;
constexpr const char* kRemoveMark = "\u00d7";

// With Before, the label and field join the caller's current row, so the caller decides where that
// row starts. With Above, the two are drawn in a stack of their own, and the response is carried
// out of the lambda through the local variable.
TextFieldResponse labelled_field(Ui& ui, std::string_view name, std::string& text, std::string_view label,
                                 const TextFieldOptions& options, LabelPlace place = LabelPlace::Above) {
  TextFieldResponse response;
  if (place == LabelPlace::Before) {
    field_label(ui, label);
    same_line(ui);
    return text_field(ui, name, text, options);
  }
  stacked(ui, [&](Ui& stack) {
    field_label(stack, label);
    response = text_field(stack, name, text, options);
  });
  return response;
}

// Reports the click and removes nothing itself. The tooltip text explains the bare mark, so
// callers pass wording for what their row holds.
bool remove_button(Ui& ui, std::string_view tooltip) {
  Button button = plain_button(kRemoveMark);
  button.min_size = {kRemoveButtonWidth, kRowHeight};
  Response response = add_button(ui, button);
  hover_text_tooltip(ui, response, tooltip);
  return response.clicked;
}

const char* month_week_label(MonthWeek week) {
  switch (week) {
    case MonthWeek::First:
      return bilingual("Первый", "First");
    case MonthWeek::Second:
      return bilingual("Второй", "Second");
    case MonthWeek::Third:
      return bilingual("Третий", "Third");
    case MonthWeek::Fourth:
      return bilingual("Четвёртый", "Fourth");
    case MonthWeek::Last:
      return bilingual("Последний", "Last");
  }
  // Reached only by a value outside the enumerators, since the cases above return for each named
  // week.
  return "";
}

// The bool means "by weekday": it is compared with the negation of is_day() in calendar_day_editor
// and passed on to choose_month_pattern.
PickerEntries<bool> monthly_repeat_mode_entries() {
  return {{bilingual("Число", "Day of month"), false}, {bilingual("День недели", "Weekday"), true}};
}

PickerEntries<MonthWeek> month_week_entries() {
  PickerEntries<MonthWeek> entries;
  for (const MonthWeek week :
       {MonthWeek::First, MonthWeek::Second, MonthWeek::Third, MonthWeek::Fourth, MonthWeek::Last})
    entries.push_back({month_week_label(week), week});
  return entries;
}

// Values are the indexes 0 to 6 into weekday_short_name(), so a weekday has to be brought into
// that range before it is matched against this list.
PickerEntries<std::uint32_t> weekday_entries() {
  PickerEntries<std::uint32_t> entries;
  const std::array<const char*, 7> names = weekday_short_name();
  for (std::uint32_t day = 0; day < 7; ++day) entries.push_back({names[day], day});
  return entries;
}

PickerEntries<std::uint32_t> month_entries() {
  PickerEntries<std::uint32_t> entries;
  for (std::uint32_t month = 1; month <= 12; ++month) entries.push_back({month_name_genitive(month), month});
  return entries;
}

PickerEntries<std::uint32_t> month_day_entries() {
  PickerEntries<std::uint32_t> entries;
  for (std::uint32_t day = 1; day <= 31; ++day) entries.push_back({std::to_string(day), day});
  return entries;
}

// The button label is worked out from `current` before the list body can change it, so a new
// choice shows on the button at the next draw. Both results are dropped; a caller that must know
// about a change compares the value before and after the call.
template <typename Value>
void picker(Ui& ui, std::string_view id, float width, const PickerEntries<Value>& entries, Value& current) {
  (void)drop_down(ui, id, picker_label(entries, current), width,
                  [&](Ui& list) { (void)picker_list(list, entries, current); });
}

}  // namespace

std::string checklist_item_field_name(std::size_t index) { return "checklist-item-" + std::to_string(index); }

void field_label(Ui& ui, std::string_view text) {
  text_label(ui, text, ui.style().font(TextStyle::Body), read_palette().text_secondary);
}

TextFieldResponse date_text_field(Ui& ui, std::string& text, std::string_view label, std::string_view name,
                                  LabelPlace place) {
  const TextFieldOptions options{.hint = bilingual("ДД.ММ.ГГГГ", "DD.MM.YYYY"), .width = kDateFieldWidth};
  TextFieldResponse response = labelled_field(ui, name, text, label, options, place);
  // Rewriting waits until focus is lost because doing it on each keystroke would change the text
  // under the cursor while a date is still half typed.
  if (response.lost_focus) text = canonical_date_text(text);
  return response;
}

TextFieldResponse deadline_field(Ui& ui, std::string& due_text) {
  return date_text_field(ui, due_text, bilingual("Крайний срок", "Deadline"), kDeadlineFieldName);
}

// The text stays as typed when the field is left; unlike date_text_field, nothing here rewrites it
// into a standard form.
TextFieldResponse time_field(Ui& ui, std::string& time_text) {
  const TextFieldOptions options{.hint = bilingual("ЧЧ:ММ", "HH:MM"), .width = kTimeFieldWidth};
  return labelled_field(ui, kTimeFieldName, time_text, bilingual("Время", "Time"), options);
}

TextFieldResponse duration_field(Ui& ui, std::string& estimate_text) {
  const TextFieldOptions options{.hint = bilingual("Без оценки", "No estimate"), .width = kDurationFieldWidth};
  return labelled_field(ui, kDurationFieldName, estimate_text, bilingual("Длительность, мин", "Duration, min"),
                        options);
}

bool project_picker(Ui& ui, std::optional<RecordId>& project, std::string_view shown, float width,
                    const PickerEntries<std::optional<RecordId>>& entries) {
  // Starts false so that a frame in which the list body does not run reports no change.
  bool changed = false;
  stacked(ui, [&](Ui& stack) {
    field_label(stack, bilingual("Проект", "Project"));
    (void)drop_down(stack, "project", shown, width, [&](Ui& list) { changed = picker_list(list, entries, project); });
  });
  return changed;
}

bool priority_picker(Ui& ui, Priority& priority) {
  bool changed = false;
  stacked(ui, [&](Ui& stack) {
    field_label(stack, bilingual("Приоритет", "Priority"));
    (void)drop_down(stack, "priority", priority_label(priority), kPriorityPickerWidth,
                    [&](Ui& list) { changed = picker_list(list, priority_entries(), priority); });
  });
  return changed;
}

// The item is edited in place, but its removal is only reported: erasing it here would invalidate
// the caller's reference and shift the rows still to be drawn. The index scopes the ids, so equal
// controls in different rows stay distinct.
std::optional<std::size_t> checklist_row(Ui& ui, ChecklistItem& item, std::size_t index) {
  std::optional<std::size_t> removal;
  with_id_scope(ui, "checklist-item", index, [&](Ui& row) {
    (void)check_box(row, item.done, {});
    same_line(row);
    TextFieldOptions options;
    // The title takes what is left after the remove button and the gap before it. With 300
    // available and a gap of 8 it gets 300 - 28 - 8 = 264; with 100 available the sum gives 64,
    // which is raised to 80.
    options.width =
        std::max(row.available_width() - kRemoveButtonWidth - row.style().spacing.item_spacing.x, kMinTitleWidth);
    options.min_height = kRowHeight;
    options.shown_when_longer_than = kLongestEditedText;
    (void)text_field(row, checklist_item_field_name(index), item.title, options);
    same_line(row);
    if (remove_button(row, bilingual("Удалить пункт", "Remove item"))) removal = index;
  });
  return removal;
}

// Edits the entry in three steps: the pattern kind, the controls that belong to that kind, then
// the month for a yearly rule. The pattern comes first because changing it replaces the value the
// later controls point into.
void calendar_day_editor(Ui& ui, CalendarDay& day, bool yearly, Date reference) {
  // A local copy takes the picker's choice, as the pattern kind is not stored as a flag. The
  // pattern is rebuilt only when the copy differs from what it was, so merely drawing the row
  // keeps the chosen day or week.
  bool weekday = !day.pattern.is_day();
  const bool chosen_weekday = weekday;
  picker(ui, "pattern", 130, monthly_repeat_mode_entries(), weekday);
  if (weekday != chosen_weekday) choose_month_pattern(day, weekday, reference);

  // The alternative is looked up after any switch above, so the same frame already shows the
  // controls of the new kind and the pointer refers to the current value.
  if (auto* by_day = std::get_if<MonthPattern::Day>(&day.pattern.value)) {
    same_line(ui);
    const PickerEntries<std::uint32_t> days = month_day_entries();
    (void)drop_down(ui, "day", std::to_string(by_day->day), 64, [&](Ui& list) {
      // The list is put in an area of bounded height because 31 entries would make a very tall
      // popup.
      bounded_scroll_area(list, "days", kLongListHeight, [&](Ui& area) { (void)picker_list(area, days, by_day->day); });
    });
  } else if (auto* by_weekday = std::get_if<MonthPattern::Weekday>(&day.pattern.value)) {
    same_line(ui);
    picker(ui, "week", 110, month_week_entries(), by_weekday->week);
    same_line(ui);
    // The remainder keeps the value inside the seven list entries: a stored 7 is shown as entry 0,
    // and 9 as entry 2.
    std::uint32_t shown_day = by_weekday->weekday % 7;
    const std::uint32_t before = shown_day;
    picker(ui, "weekday", 72, weekday_entries(), shown_day);
    // Written back only after a real choice. Otherwise drawing alone would turn a stored 7 into 0
    // and alter the draft without any action by the user.
    if (shown_day != before) by_weekday->weekday = shown_day;
  }

  // For a monthly rule the month is neither shown nor touched.
  if (yearly) {
    same_line(ui);
    // An entry without a month shows the reference date's; choosing any month, that one
    // too, stores it in the entry.
    const std::uint32_t shown = day.month.value_or(reference.month());
    const PickerEntries<std::uint32_t> months = month_entries();
    (void)drop_down(ui, "month", month_name_genitive(shown), 120, [&](Ui& list) {
      bounded_scroll_area(list, "months", kLongListHeight, [&](Ui& area) {
        // Each entry's own click is tested here, since comparing the value before and after would
        // miss a click on the month that is already shown.
        for (const PickerEntry<std::uint32_t>& entry : months)
          if (drop_down_entry(area, entry.label, entry.value == shown)) day.month = entry.value;
      });
    });
  }
}

// Wraps the editor in an id scope built from `index`, so several rows can reuse picker ids such as
// "pattern" and "day". The index must be the entry's position in the caller's list, because it
// comes back as the position to erase.
std::optional<std::size_t> calendar_day_row(Ui& ui, CalendarDay& day, bool yearly, Date reference, std::size_t index,
                                            bool removable) {
  std::optional<std::size_t> removal;
  with_id_scope(ui, "repeat-calendar-day", index, [&](Ui& row) {
    calendar_day_editor(row, day, yearly, reference);
    // Leaves only the lambda; the function still returns, with no removal requested.
    if (!removable) return;
    same_line(row);
    if (remove_button(row, bilingual("Убрать дату", "Remove date"))) removal = index;
  });
  return removal;
}

}  // namespace planner::workspace

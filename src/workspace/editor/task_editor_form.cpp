/*
 * Draws the task editor from top to bottom in every frame and writes the user's input straight
 * into the TaskDraft. The title card, the pickers and the section chips come first, then the
 * fields of the section the draft names as open. Dates, time, duration and tags stay as typed text
 * in the draft, while the pickers and check boxes change its task directly. Because drawing and
 * editing happen in one pass, the order of calls decides which edits a later widget already sees.
 * The functions after the unnamed namespace hold the sizes and edits that need no drawing.
 */
#include "workspace/editor/task_editor_form.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/components/picker_lists.h"
#include "workspace/editor/editor_sections.h"
#include "workspace/editor/field_widgets.h"
#include "workspace/editor/repeat_rule_editor.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/check_box.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/style_scope.h"
#include "workspace/widgets/text/reveal_focused_input.h"
#include "workspace/widgets/text/text_field.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kTitleSize = 23;
constexpr float kNarrowTitleSize = 18;
constexpr float kChipMinHeight = 32;
constexpr float kChipRadius = 6;
constexpr float kAddItemWidth = 128;
// Shared by the new item row and by the culled list, which is given this height for its rows and
// lays out those in view; the two uses have to stay in step with the height a row really takes.
constexpr float kRowHeight = 30;
constexpr float kMinFieldWidth = 80;
constexpr Vec2 kChipSpacing{8, 6};

FontChoice body(const Ui& ui) { return ui.style().font(TextStyle::Body); }

void editor_title_fields(Ui& ui, TaskDraft& draft) {
  Task& task = draft.task;
  TextFieldOptions title;
  title.font = FontChoice{FontFamily::Proportional, editor_title_size(ui.screen().width())};
  title.margin = {0, 4};
  title.frame = false;
  title.hint =
      task.event ? bilingual("Название события", "Event title") : bilingual("Что нужно сделать?", "What needs doing?");
  title.shown_when_longer_than = kLongestEditedText;
  // The exchange clears the flag while reading it, so focus is requested once. A flag left set
  // would pull the keyboard back to the title on every frame.
  if (std::exchange(draft.focus_title, false)) request_keyboard_focus(ui.state(), text_field_id(kTitleFieldName));
  (void)text_field(ui, kTitleFieldName, task.title, title);

  add_space(ui, 3);
  themed_separator(ui);
  add_space(ui, 3);

  TextFieldOptions description;
  description.rows = 3;
  description.margin = {0, 4};
  description.frame = false;
  description.hint = bilingual("Добавить описание", "Add a description");
  description.shown_when_longer_than = kLongestEditedText;
  (void)text_field(ui, kDescriptionFieldName, task.description, description);
}

void editor_project_priority_row(Ui& ui, TaskDraft& draft, const Plan& plan) {
  Task& task = draft.task;
  // The project picker is sized first so that the priority picker still fits beside it on the same
  // line.
  const float width = project_picker_width(ui.available_width(), ui.style().spacing.item_spacing.x);
  (void)project_picker(ui, task.project, project_picker_text(plan, task.project), width, task_project_entries(plan));
  same_line(ui);
  (void)priority_picker(ui, task.priority);
}

// Draws one chip, highlighted while its section is open. The click is applied after drawing, so
// the chip clicked and those before it keep their old look until the next frame.
void section_chip(Ui& ui, std::optional<EditorSection>& open, EditorSection section, const std::string& label) {
  const Palette palette = read_palette();
  Button chip = open == section ? primary_button(label) : plain_button(label);
  chip.radius = kChipRadius;
  chip.min_size = {0, kChipMinHeight};
  if (open != section) chip.text_color = palette.text;
  if (add_button(ui, chip).clicked) toggle_section(open, section);
}

// The width a chip will need, worked out before it is drawn: the label in the button font plus the
// padding on both sides. The huge wrap width keeps the label on one line, so the result is its
// full length.
float chip_width(const Ui& ui, const std::string& label) {
  const TextRun run = ui.layout(label, ui.style().font(TextStyle::Button), 1e9f, TextBreak::Anywhere);
  return run.size.x + 2 * ui.style().spacing.button_padding.x;
}

void editor_section_chips(Ui& ui, TaskDraft& draft, const SectionChipLabels& labels) {
  const Palette palette = read_palette();
  // The spacing and outlines below are set through this scope and are meant for the chips alone,
  // not for the fields drawn after them.
  StyleScope scope(ui.state());
  scope.set_item_spacing(kChipSpacing);
  Visuals& visuals = scope.style().visuals;
  // All three states get the same outline and radius, so a chip keeps its shape when hovered or
  // pressed.
  for (WidgetVisuals* state : {&visuals.inactive, &visuals.hovered, &visuals.active}) {
    state->outline = Stroke{1, palette.border};
    state->radius = kChipRadius;
  }
  visuals.inactive.fill = palette.input_background;
  WrappingRow row(ui);
  // The order here is the order on screen. The pointers refer to the caller's labels, which
  // outlive this call.
  const std::pair<EditorSection, const std::string*> chips[] = {
      {EditorSection::Dates, &labels.dates},
      {EditorSection::Repeat, &labels.repeat},
      {EditorSection::Checklist, &labels.checklist},
      {EditorSection::TagsAndStatus, &labels.tags_and_status},
  };
  for (const auto& [section, label] : chips) {
    // The row has to know the width before the chip is added, so that it can start a new line when
    // the chip would not fit.
    row.next(chip_width(ui, *label));
    section_chip(ui, draft.open_section, section, *label);
  }
}

void dates_field_grid(Ui& ui, TaskDraft& draft, bool narrow) {
  const char* start_label =
      draft.task.event ? bilingual("Дата события", "Event date") : bilingual("Дата начала", "Start date");
  (void)date_text_field(ui, draft.start_text, start_label, kStartFieldName);
  same_line(ui);
  (void)deadline_field(ui, draft.due_text);
  // In a narrow area the missing same_line makes the time start a second row, giving two rows of
  // two fields instead of one row of four.
  if (!narrow) same_line(ui);
  (void)time_field(ui, draft.time_text);
  same_line(ui);
  (void)duration_field(ui, draft.estimate_text);
}

void date_chips(Ui& ui, TaskDraft& draft, Date today, bool had_date_and_time) {
  if (add_button(ui, plain_button(bilingual("Сегодня", "Today"))).clicked) draft.start_text = format_draft_date(today);
  same_line(ui);
  // The day after today may not exist at the end of the date range; the chip then falls back to
  // today.
  if (add_button(ui, plain_button(bilingual("Завтра", "Tomorrow"))).clicked)
    draft.start_text = format_draft_date(today.succ().value_or(today));
  // Runs after the fields and both chips have made this frame's edits, and before the check box.
  // The box therefore shows the reminder already adjusted, and a click on it has the last word.
  follow_reminder(draft, had_date_and_time);
  same_line(ui);
  gated_scope(ui, draft_has_date_and_time(draft), [&](Ui& scope) {
    (void)check_box(scope, draft.task.reminder, bilingual("Напомнить о старте", "Remind me at the start"));
  });
}

void dates_section(Ui& ui, TaskDraft& draft, Date today) {
  // Read before any field is drawn. Taken later it would already include this frame's edits, and
  // the reminder rule could not tell that date and time have just become set or unset.
  const bool had_date_and_time = draft_has_date_and_time(draft);
  const bool narrow = ui.available_width() < kNarrowDatesArea;
  dates_field_grid(ui, draft, narrow);
  if (draft.task.event)
    wrapped_label(ui,
                  bilingual("Событие отмечается выполненным в указанное время. Без времени — в конце дня.",
                            "The event is marked complete at the specified time. With no time set, it completes at "
                            "the end of the day."),
                  body(ui), read_palette().text_secondary);
  add_space(ui, 3);
  date_chips(ui, draft, today, had_date_and_time);
}

void checklist_new_item_row(Ui& ui, TaskDraft& draft) {
  TextFieldOptions options;
  options.hint = bilingual("Новый пункт", "New item");
  // Leaves room for the button and the gap: an area of 500 with a spacing of 8 gives 500 - 128 - 8
  // = 364. At 200 the rest would be 64, so the minimum of 80 applies and the row runs wider than
  // the area.
  options.width = std::max(ui.available_width() - kAddItemWidth - ui.style().spacing.item_spacing.x, kMinFieldWidth);
  options.min_height = kRowHeight;
  const TextFieldResponse field = text_field(ui, kNewItemFieldName, draft.new_item_text, options);
  same_line(ui);
  Button add = plain_button(bilingual("Добавить пункт", "Add item"));
  add.min_size = {kAddItemWidth, kRowHeight};
  const bool clicked = add_button(ui, add).clicked;
  // The button and Enter lead to the same single call, so an item is added once even if both
  // happen in one frame. Focus is requested again only after a successful add, letting the user
  // type the next item at once.
  if ((clicked || field.submitted) && add_new_checklist_item(draft))
    request_keyboard_focus(ui.state(), text_field_id(kNewItemFieldName));
}

void checklist_section(Ui& ui, TaskDraft& draft) {
  std::vector<ChecklistItem>& items = draft.task.checklist;
  // The index is noted while the rows are drawn and the item erased afterwards. Erasing inside the
  // callback would shift the items under the list and leave it with the old count.
  std::optional<std::size_t> removal;
  // Only the rows in view are laid out, so that a checklist of any length keeps the frame.
  (void)culled_rows(ui, "checklist-rows", items.size(), kRowHeight, [&](Ui& row, std::size_t at) {
    if (const auto clicked = checklist_row(row, items[at], at)) removal = clicked;
  });
  if (removal) items.erase(items.begin() + static_cast<std::ptrdiff_t>(*removal));
  checklist_new_item_row(ui, draft);
}

void status_checkboxes(Ui& ui, Task& task) {
  (void)check_box(ui, task.deferred, bilingual("Отложить", "Defer"));
  if (task.repeat_template) return;
  // The box edits a copy because set_in_progress compares the new value with the one still in the
  // task. Bound to the task directly, the flag would already be false and the board column would
  // never be cleared.
  bool in_progress = task.in_progress;
  if (check_box(ui, in_progress, bilingual("В работе", "In progress")).clicked) set_in_progress(task, in_progress);
}

void tags_section(Ui& ui, TaskDraft& draft) {
  field_label(ui, bilingual("Метки", "Tags"));
  (void)text_field(ui, kTagsFieldName, draft.tags_text, {.hint = bilingual("Через запятую", "Comma-separated")});
  status_checkboxes(ui, draft.task);
}

void show_editor_fields(Ui& ui, TaskDraft& draft, EditorSection section, Date today) {
  switch (section) {
    case EditorSection::Dates:
      dates_section(ui, draft, today);
      break;
    case EditorSection::Repeat:
      show_repeat_rule_editor(ui, draft, today);
      break;
    case EditorSection::Checklist:
      checklist_section(ui, draft);
      break;
    case EditorSection::TagsAndStatus:
      tags_section(ui, draft);
      break;
  }
}

}  // namespace

float project_picker_width(float available, float item_spacing) {
  // With a spacing of 8 the width grows from 90 at an available width of 218 to 210 at 338. Below
  // 218 the lower limit holds and the two pickers no longer fit side by side.
  return std::clamp(available - kPriorityPickerWidth - item_spacing, 90.0f, 210.0f);
}

std::string project_picker_text(const Plan& plan, std::optional<RecordId> project) {
  if (project) {
    // An id the plan does not hold falls through to the same text as no project; the task's own id
    // is left as it is.
    if (const Project* found = plan.find_project(*project)) return found->name;
  }
  return bilingual("Без проекта", "No project");
}

float editor_title_size(float screen_width) {
  return screen_width < kNarrowEditorScreen ? kNarrowTitleSize : kTitleSize;
}

void set_in_progress(Task& task, bool in_progress) {
  // The old flag must be tested before it is overwritten. Passing false for a task that is not in
  // progress leaves its column alone.
  if (task.in_progress && !in_progress) task.custom_board_column.reset();
  task.in_progress = in_progress;
}

bool add_new_checklist_item(TaskDraft& draft) {
  const std::optional<std::string> title = trimmed_non_empty(draft.new_item_text);
  if (!title) return false;
  draft.task.checklist.push_back(ChecklistItem{*title, false});
  draft.new_item_text.clear();
  return true;
}

void show_task_editor_form(Ui& ui, GuiContext& context, TaskDraft& draft, const Plan& plan, Date today) {
  const Palette palette = read_palette();
  FrameStyle card;
  card.fill = palette.input_background;
  card.stroke = Stroke{1, palette.border};
  card.radius = 6;
  card.inner = Margin{14, 14, 9, 9};
  framed(ui, card, [&](Ui& inner) { editor_title_fields(inner, draft); });
  add_space(ui, 8);
  editor_project_priority_row(ui, draft, plan);
  add_space(ui, 10);
  // The summaries are built before the section's fields are drawn, so an edit made in those fields
  // appears on the chip in the next frame.
  editor_section_chips(ui, draft, section_chip_labels(draft, today));
  // Checked after the chips, so a click on a chip opens or folds the fields within the same frame.
  if (draft.open_section) {
    add_space(ui, 3);
    FrameStyle fields;
    fields.fill = ui.style().visuals.faint_background;
    fields.radius = 6;
    fields.inner = Margin::same(12);
    const EditorSection section = *draft.open_section;
    framed(ui, fields, [&](Ui& inner) {
      fill_available_width(inner);
      show_editor_fields(inner, draft, section, today);
    });
  }
  // Comes last, when the fields of this frame have been drawn.
  if (ui.screen().width() < kNarrowEditorScreen) reveal_focused_input(ui, context);
}

}  // namespace planner::workspace

/*
 * Draws the fields, pickers and buttons that edit a quick entry draft, in two forms: one full
 * form, and a compact one split into title, panel and toolbar for the caller to arrange. The
 * widgets write straight into the draft, so nothing has to be copied back after a frame. Save and
 * cancel are only reported through PlannerEntryClicks; carrying them out is left to the caller.
 * The draft's open flags decide which optional fields the panel shows, and the toolbar flips them.
 */
#include "workspace/planner/planner_entry_form.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/components/picker_lists.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/fonts.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kToolbarButton = 30;
constexpr float kToolbarGap = 3;
constexpr float kProjectLabelRoom = 199;
constexpr float kCompactHintSize = 20;
constexpr float kCompactMinHeight = 80;
constexpr float kProjectListHeight = 240;

const char* title_hint() { return bilingual("Название задачи #тег @16:00 t25m", "Task title #tag @16:00 t25m"); }
const char* note_text() { return bilingual("Примечание", "Note"); }
const char* duration_label() { return bilingual("Длительность, мин", "Duration, min"); }

void error_line(Ui& ui, const PlannerEntryDraft& entry) {
  if (entry.error) (void)wrapped_label(ui, *entry.error, ui.style().font(TextStyle::Body), read_palette().danger);
}

// A column pair: the left one and the right one each half the row, `gap` apart.
void two_columns(Ui& ui, float gap, const std::function<void(Ui&)>& left, const std::function<void(Ui&)>& right) {
  // With 302 available and a gap of 10, each column gets 146. The floor of 1 keeps the width
  // positive when the row is narrower than the gap.
  const float half = std::max((ui.available_width() - gap) / 2, 1.0f);
  (void)fixed_width_column(ui, half, 0, left);
  same_line(ui, gap);
  (void)fixed_width_column(ui, half, 0, right);
}

void planner_entry_pickers(Ui& ui, PlannerEntryDraft& entry, const Plan& plan, float gap) {
  const Palette palette = read_palette();
  two_columns(
      ui, gap,
      [&](Ui& column) {
        (void)text_label(column, bilingual("Проект", "Project"), column.style().font(TextStyle::Body),
                         palette.text_secondary);
        const auto entries = entry_project_entries(plan);
        (void)drop_down(column, "planner-project", planner_entry_project_name(plan, entry), column.available_width(),
                        [&](Ui& list) { (void)picker_list(list, entries, entry.task.project); });
      },
      [&](Ui& column) {
        (void)text_label(column, bilingual("Приоритет", "Priority"), column.style().font(TextStyle::Body),
                         palette.text_secondary);
        const auto entries = priority_entries();
        (void)drop_down(column, "planner-priority", picker_label(entries, entry.task.priority),
                        column.available_width(),
                        [&](Ui& list) { (void)picker_list(list, entries, entry.task.priority); });
      });
}

}  // namespace

// The day keeps the fields of two open cards apart. Code that looks up a field's focus must build
// its name here too, or the identifiers will not match.
std::string planner_entry_field_name(std::string_view field, Date day) {
  return std::string(field) + "-" + day.to_string();
}

std::string planner_entry_project_name(const Plan& plan, const PlannerEntryDraft& entry) {
  const auto entries = entry_project_entries(plan);
  const std::string name = picker_label(entries, entry.task.project);
  // A project without a label among the entries is shown under the first entry's label. The list
  // must therefore never be empty, as front() needs an element.
  return name.empty() ? entries.front().label : name;
}

// Also true for a folded note that has text, so the toolbar button still shows that the draft
// carries one.
bool planner_entry_note_selected(const PlannerEntryDraft& entry) {
  return entry.note_open || !entry.task.description.empty();
}
// Like the note: text typed earlier keeps the button marked after the field is folded away.
bool planner_entry_duration_selected(const PlannerEntryDraft& entry) {
  return entry.duration_open || !entry.duration_text.empty();
}

PlannerEntryClicks planner_entry_form(Ui& ui, PlannerEntryDraft& entry, const Plan& plan) {
  const Palette palette = read_palette();
  SpacingScope spacing({10, 8});
  PlannerEntryClicks clicks;
  (void)text_label(ui, bilingual("Новая задача", "New task"), planner_heading_font(19), palette.text);

  TextFieldOptions title;
  title.hint = title_hint();
  title.rows = 2;
  title.font = proportional_font(18);
  title.margin = {12, 10};
  // The field edits the draft's text directly. Its response is passed on because the caller needs
  // to know whether the title has the focus.
  clicks.title = text_field(ui, planner_entry_field_name("planner-entry-title", entry.day), entry.text, title);

  planner_entry_pickers(ui, entry, plan, 10);

  (void)text_label(ui, note_text(), proportional_font(14), palette.text_secondary);
  TextFieldOptions note;
  note.rows = 2;
  note.font = proportional_font(16);
  note.margin = {10, 8};
  const TextFieldResponse note_field =
      text_field(ui, planner_entry_field_name("planner-entry-note", entry.day), entry.task.description, note);

  (void)text_label(ui, duration_label(), proportional_font(14), palette.text_secondary);
  TextFieldOptions duration;
  duration.font = proportional_font(16);
  duration.margin = {10, 11};
  duration.min_height = 44;
  (void)text_field(ui, planner_entry_field_name("planner-entry-duration", entry.day), entry.duration_text, duration);

  // On the frame of an edit the old error is dropped instead of drawn, so it vanishes as soon as
  // the user types in the title or the note.
  if (clicks.title.changed || note_field.changed)
    entry.error.reset();
  else
    error_line(ui, entry);

  add_space(ui, 2);
  two_columns(
      ui, 10,
      [&](Ui& column) {
        Button cancel = plain_button(bilingual("Отмена", "Cancel"));
        cancel.min_size = {column.available_width(), 44};
        clicks.cancel = add_button(column, cancel).clicked;
      },
      [&](Ui& column) {
        Button save = primary_button(bilingual("Сохранить", "Save"));
        save.min_size = {column.available_width(), 44};
        clicks.save = add_button(column, save).clicked;
      });
  return clicks;
}

TextFieldResponse planner_entry_compact_title(Ui& ui, PlannerEntryDraft& entry) {
  const Palette palette = read_palette();
  const float width = ui.available_width();
  const FontChoice hint_font = proportional_font(kCompactHintSize);
  const TextMetrics metrics = ui.metrics(hint_font);
  // The hint is laid out here rather than given to the field, as its wrapped height decides how
  // tall the field must be. The two lines wrap separately, so the time and estimate example always
  // starts a row of its own. The 38 taken off the width is the side margin of 19 twice.
  std::vector<TextRun> hint;
  for (const char* line : {bilingual("Заголовок задачи #тег", "Task title #tag"), "@16:00 t25m"})
    for (TextRun& row : layout_wrapped(line, hint_font, std::max(width - 38, 1.0f), metrics)) hint.push_back(row);
  const float hint_height = metrics.row_height * static_cast<float>(hint.size());

  TextFieldOptions options;
  options.rows = 2;
  options.margin = {19, 14};
  options.width = width;
  options.frame = false;
  // The 28 is the vertical margin of 14 twice. With rows 24 high, a hint of three rows needs 72 +
  // 28 = 100, while one of two rows needs 76 and is raised to 80.
  options.min_height = std::max(hint_height + 28, kCompactMinHeight);
  // Read before the field is added, since adding it moves the cursor on and the hint has to be
  // painted at the field's own corner.
  const Vec2 top = ui.cursor();
  TextFieldResponse field =
      text_field(ui, planner_entry_field_name("planner-entry-title", entry.day), entry.text, options);
  // Tested after the field has run, so the hint is gone on the same frame in which the first
  // character arrives.
  if (entry.text.empty()) {
    const Color colour = mix_color(palette.text_secondary, palette.text, 0.3f);
    float y = top.y + options.margin.y;
    for (const TextRun& row : hint) {
      ui.painter().text({top.x + options.margin.x, y}, row, colour);
      y += metrics.row_height;
    }
  }
  return field;
}

// Draws the open optional fields and then the error, and tells the caller whether the note was
// edited. Clearing the error is left to the caller, which also knows about edits to the title.
bool planner_entry_panel(Ui& ui, PlannerEntryDraft& entry) {
  bool note_changed = false;
  SpacingScope spacing({ui.style().spacing.item_spacing.x, 6});
  if (entry.note_open) {
    TextFieldOptions note;
    note.hint = note_text();
    note.rows = 2;
    note_changed =
        text_field(ui, planner_entry_field_name("planner-entry-note", entry.day), entry.task.description, note).changed;
  }
  if (entry.duration_open) {
    TextFieldOptions duration;
    duration.hint = duration_label();
    (void)text_field(ui, planner_entry_field_name("planner-entry-duration", entry.day), entry.duration_text, duration);
  }
  error_line(ui, entry);
  return note_changed;
}

PlannerEntryClicks planner_entry_toolbar(Ui& ui, PlannerEntryDraft& entry, const Plan& plan) {
  PlannerEntryClicks clicks;
  SpacingScope spacing({kToolbarGap, ui.style().spacing.item_spacing.y});
  const float row_width = ui.available_width();

  // Only the field's visibility is flipped; the note's text stays in the draft and returns when it
  // is opened again.
  if (icon_button(ui, Icon::Note, note_text(), planner_entry_note_selected(entry), kToolbarButton).clicked)
    entry.note_open = !entry.note_open;
  same_line(ui);

  const Response priority = icon_button(ui, Icon::Priority, bilingual("Приоритет", "Priority"), false, kToolbarButton);
  anchored_popup(ui, priority, entry.task.priority != Priority::Normal, false,
                 [&](Ui& popup) { priority_picker_popup_body(popup, priority.rect.width(), entry); });
  same_line(ui);

  const std::string project = planner_entry_project_name(plan, entry);
  // What the row has left for the project's name beside the icons: a row 292 wide leaves 93. At
  // 199 or less nothing remains, and the button shows its icon alone.
  const float room = row_width - kProjectLabelRoom;
  Response project_button;
  if (room > 0) {
    const TextRun label = ui.layout(project, planner_heading_font(13), room, TextBreak::Anywhere);
    project_button = icon_button(ui, Icon::Inbox, project, false, kToolbarButton, label);
  } else {
    project_button = icon_button(ui, Icon::Inbox, project, false, kToolbarButton);
  }
  // The popup hangs from whichever button was drawn above, so the response has to be set in both
  // branches first.
  anchored_popup(ui, project_button, entry.task.project.has_value(), false,
                 [&](Ui& popup) { project_picker_popup_body(popup, project_button.rect.width(), plan, entry); });
  same_line(ui);

  if (icon_button(ui, Icon::Focus, bilingual("Длительность", "Duration"), planner_entry_duration_selected(entry),
                  kToolbarButton)
          .clicked)
    entry.duration_open = !entry.duration_open;
  same_line(ui);
  clicks.cancel = icon_button(ui, Icon::Close, bilingual("Отмена", "Cancel"), false, kToolbarButton).clicked;
  same_line(ui);
  clicks.save = icon_button(ui, Icon::Check, bilingual("Сохранить", "Save"), true, kToolbarButton).clicked;
  return clicks;
}

void project_picker_popup_body(Ui& ui, float min_width, const Plan& plan, PlannerEntryDraft& entry) {
  ui.set_min_width(std::max(min_width, kPopupMinWidth));
  PickerEntries<std::optional<RecordId>> entries = entry_project_entries(plan);
  // The first entry gets a list of its own above the scroll area, so it stays in view however far
  // the projects are scrolled. It must be copied before the erase below, and the entries must hold
  // at least one.
  const PickerEntries<std::optional<RecordId>> inbox(entries.begin(), entries.begin() + 1);
  entries.erase(entries.begin());
  bool chosen = picker_list(ui, inbox, entry.task.project);
  bounded_scroll_area(ui, "planner-projects", kProjectListHeight,
                      [&](Ui& list) { chosen = picker_list(list, entries, entry.task.project) || chosen; });
  if (chosen) close_menu_and_popup(ui);
}

void priority_picker_popup_body(Ui& ui, float min_width, PlannerEntryDraft& entry) {
  ui.set_min_width(std::max(min_width, kPopupMinWidth));
  // The pick is written straight into the draft, so closing the popup is all that remains to do.
  if (picker_list(ui, priority_entries(), entry.task.priority)) close_menu_and_popup(ui);
}

}  // namespace planner::workspace

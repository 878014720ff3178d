/*
 * Draws one planner day: its task cards, and below them either the row of add and find buttons or
 * the day's quick entry card. The entry card takes the day's draft out of the planner state, lets
 * the fields edit it in place and puts it back at the end, unless the entry was cancelled or
 * saved. Keys and buttons both feed one pair of save and cancel flags, which is acted on after
 * everything is drawn. The planner's active_entry names the day whose card answers Escape in the
 * week view.
 */
#include "workspace/planner/planner_day_list.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/components/planner_entry.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planner/planner_entry_form.h"
#include "workspace/planner/planner_task_line.h"
#include "workspace/planning/clock_text.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/short_duration.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kMetaSize = 12;
constexpr float kFindTaskHeight = 44;
void planner_add_row(WorkspaceEdits& edits, Ui& ui, Date day) {
  if (add_button(ui, plain_button(bilingual("+  Добавить", "+  Add"))).clicked) edits.open_planner_entry(day);
  same_line(ui);
  planner_find_task_button(edits.planner(), ui, day, false);
}

// The compact card's body; the title field's response and the requests of its buttons.
PlannerEntryClicks compact_entry_body(const WorkspaceApp& app, Ui& ui, PlannerEntryDraft& entry) {
  const float width = std::min(ui.available_width(), 302.0f);
  PlannerEntryClicks clicks;
  with_width(ui, width, [&](Ui& body) {
    SpacingScope tight({body.style().spacing.item_spacing.x, 0});
    clicks.title = planner_entry_compact_title(body, entry);
    bool note_changed = false;
    // The frame is drawn only when it has something to hold, as its padding would otherwise leave
    // an empty band. The toolbar below runs later, so a note or duration it opens appears here on
    // the next frame.
    if (entry.note_open || entry.duration_open || entry.error) {
      FrameStyle panel;
      panel.inner = Margin{12, 12, 6, 6};
      (void)framed(body, panel, [&](Ui& inner) { note_changed = planner_entry_panel(inner, entry); });
    }
    // An edit makes the last error stale. The panel above has already drawn it, so it disappears
    // from the next frame on.
    if (clicks.title.changed || note_changed) entry.error.reset();
    themed_separator(body);
    FrameStyle bar;
    bar.inner = Margin{5, 5, 3, 3};
    (void)framed(body, bar, [&](Ui& inner) {
      const PlannerEntryClicks buttons = planner_entry_toolbar(inner, entry, app.model);
      // Copied one by one: assigning the whole struct would replace the title's response, stored
      // above, with the toolbar's unset one.
      clicks.save = buttons.save;
      clicks.cancel = buttons.cancel;
    });
  });
  return clicks;
}

// The names must match those the entry form gives its fields, otherwise a focused field goes
// unrecognised here.
bool entry_field_focused(Date day) {
  const WidgetId focused = focused_text_field();
  for (const char* field : {"planner-entry-title", "planner-entry-note", "planner-entry-duration"})
    if (focused != 0 && focused == text_field_id(planner_entry_field_name(field, day))) return true;
  return false;
}

}  // namespace

std::string planner_card_meta(const Task& task) {
  std::vector<std::string> parts;
  if (task.time) parts.push_back(hours_minutes_text(*task.time));
  if (task.estimate_minutes) parts.push_back(format_duration_short(*task.estimate_minutes));
  for (const std::string& tag : task.tags) parts.push_back("#" + tag);
  std::string meta;
  for (const std::string& part : parts) {
    // The dot goes in only after earlier text, so a task with just an estimate of 90 gives "1h
    // 30m" with nothing around it.
    if (!meta.empty()) meta += " \u00b7 ";
    meta += part;
  }
  return meta;
}

void planner_task_card(WorkspaceEdits& edits, Ui& ui, const Task& task, bool compact) {
  const Palette palette = read_palette();
  const std::string meta = planner_card_meta(task);
  const EntryTitle title{task.title, task.completed};
  IdScope scope(task.id);
  FrameStyle frame;
  frame.radius = 6;
  frame.fill = compact ? palette.surface : mix_color(palette.background, palette.text, 0.065f);
  frame.inner = compact ? Margin{8, 8, 5, 5} : Margin{6, 6, 3, 3};
  (void)framed(ui, frame, [&](Ui& card) {
    fill_available_width(card);
    if (compact) {
      entry_task_line_large(edits, card, task, title, meta);
      return;
    }
    entry_task_line_compact(edits, card, task, title);
    if (!meta.empty()) {
      const FontChoice font = proportional_font(kMetaSize);
      // A tag may be long and without spaces, so the text may break anywhere. The width is kept at
      // 1 or more for very narrow cards, and the space allocated below follows the height of the
      // wrapped text.
      const TextRun run = card.layout(meta, font, std::max(card.available_width(), 1.0f), TextBreak::Anywhere);
      const Response line = card.allocate({run.size.x, run.size.y}, Sense::Hover);
      card.painter().text(line.rect.min, run, palette.text_secondary);
    }
  });
}

void planner_day_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const std::vector<Task>& tasks, Date day,
                      Color muted) {
  const WorkspaceApp& app = edits.app();
  if (!tasks.empty()) {
    for (const Task& task : tasks) planner_task_card(edits, ui, task, false);
  } else {
    (void)text_label(ui, bilingual("Задач нет", "No tasks"), ui.style().font(TextStyle::Body), muted);
    add_space(ui, 4);
  }
  add_space(ui, 8);
  // The entry card takes the place of the add row, so a day with an open draft offers no second
  // one.
  if (planner_entry_open(app, day)) {
    planner_entry_card(edits, context, ui, day, false);
    return;
  }
  planner_add_row(edits, ui, day);
}

void planner_find_task_button(PlannerState& planner, Ui& ui, Date day, bool compact) {
  Button button = plain_button(bilingual("Найти задачу", "Find task"));
  if (compact) button.min_size = {ui.available_width(), kFindTaskHeight};
  if (!add_button(ui, button).clicked) return;
  // Replaces the whole search, so a query left from an earlier one is dropped and the text starts
  // empty.
  planner.task_search = TaskSearch{std::string(), day, !compact};
}

void planner_entry_card(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Date day, bool compact) {
  const WorkspaceApp& app = edits.app();
  // The draft is held by this local node while the card is drawn, and the planner's entries have
  // none for the day until the last line. Each return before that line therefore discards the
  // draft.
  auto node = edits.planner().entries.extract(day);
  if (!node) return;
  PlannerEntryDraft& entry = node.mapped();
  follow_confirmed_base(app, entry);
  const Palette palette = read_palette();
  const WidgetId title_id = text_field_id(planner_entry_field_name("planner-entry-title", day));

  // Keys are read before the fields take them: Enter would add a line to the title.
  const bool enabled = ui.enabled();
  bool save = false;
  bool cancel = false;
  // An Escape that closes a popup is the popup's alone: the entry stays open, and its field
  // gives up the focus as it is rather than take the key as undoing what was typed.
  const bool escape_for_popup =
      ui.state().popup_open_at_frame_start && context.input().key_pressed(Key::Escape, Modifiers::none());
  if (escape_for_popup && entry_field_focused(day)) release_keyboard_focus();
  if (!compact && enabled) {
    // Enter is taken only while the title has the focus; in the note it is left to the field.
    if (focused_text_field() == title_id && context.input().consume_key(Key::Enter, Modifiers::none())) save = true;
    // Several days can have a card open, but one Escape cancels only the active one: with cards on
    // the 14th and 15th and the 15th active, the 14th keeps its draft.
    if (app.planner.active_entry == day && !escape_for_popup &&
        context.input().key_pressed(Key::Escape, Modifiers::none()))
      cancel = true;
  }
  // In the full form Escape does nothing: the fields would take it as undoing what was typed.
  if (compact && entry_field_focused(day)) (void)context.input().consume_key(Key::Escape, Modifiers::none());

  // A single request: were the flag not cleared, each frame would pull the focus back to the
  // title. The card also becomes active, so Escape applies to it at once.
  if (entry.focus_title) {
    request_keyboard_focus(ui.state(), title_id);
    edits.planner().active_entry = day;
    entry.focus_title = false;
  }

  FrameStyle frame;
  frame.fill = mix_color(palette.surface, palette.text, 0.06f);
  frame.stroke = Stroke{1, palette.border};
  frame.radius = 10;
  frame.inner = Margin::same(compact ? 14 : 0);
  PlannerEntryClicks clicks;
  const Rect card = framed(ui, frame, [&](Ui& body) {
    if (compact) {
      fill_available_width(body);
      clicks = planner_entry_form(body, entry, app.model);
    } else {
      clicks = compact_entry_body(app, body, entry);
    }
  });

  if (clicks.title.focused && enabled) edits.planner().active_entry = day;
  // A press anywhere on the card activates it, even where no field takes the focus. The card's
  // rectangle is known only after drawing, so Escape follows the change from the next frame.
  if (ui.primary_pressed() && card.contains(ui.pointer())) edits.planner().active_entry = day;
  save = save || clicks.save;
  cancel = cancel || clicks.cancel;

  // Cancel is tested first, so when both arrive in one frame nothing is saved. A save that returns
  // false falls through to the line below, which keeps the draft open.
  if (cancel || (save && edits.save_planner_entry(entry, !compact))) {
    release_keyboard_focus();
    return;
  }
  edits.planner().entries.insert_or_assign(day, std::move(entry));
}

}  // namespace planner::workspace

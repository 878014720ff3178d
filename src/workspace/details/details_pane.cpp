/*
 * Draws the details pane from top to bottom: the header, a scroll area with the selected task's
 * fields, tags and notes, and an action bar held at the bottom. The pane works on a shared copy of
 * the task, which is passed down through the drawing functions and stays valid while a click
 * changes the plan. Clicks on a value, a tag or Edit end in open_task_editor, and the hide
 * button's result goes back through the edits object. Most rows place the cursor by hand to centre
 * items of different heights on one line.
 */
#include "workspace/details/details_pane.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/language.h"
#include "workspace/components/completion_toggle.h"
#include "workspace/components/hide_details_button.h"
#include "workspace/components/task_actions.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/details/detail_fields.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/empty_state.h"
#include "workspace/widgets/fixed_cell.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kHeaderSize = 16;
constexpr float kTitleSize = 20;
constexpr Vec2 kToggleSize{24, 30};
constexpr float kTitleSpace = 8;
constexpr float kActionBarHeight = 60;
constexpr float kSmallSize = 12;
constexpr float kIconSize = 16;
// The dot's cell of 12 and its space of 4 add up to the 16 of an icon, which keeps the labels of
// both kinds of row in one column. Change these sizes together.
constexpr float kDotCell = 12;
constexpr float kDotRadius = 4;
constexpr float kDotSpace = 4;
constexpr Vec2 kLabelCell{96, 28};
constexpr float kValueHeight = 28;
constexpr float kButtonMinHeight = 30;
constexpr float kCheckSize = 14;
constexpr float kOpenItemCell = 9;
constexpr float kOpenItemRadius = 2.5f;

void details_header(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  (void)strong_label(ui, bilingual("Детали", "Details"), proportional_font(kHeaderSize));
  same_line(ui);
  // The group places its items from the right edge, so it is given their widths before they are
  // drawn.
  const float widths[] = {kIconButtonSize};
  RightToLeftGroup group(ui, widths, 0);
  group.next();
  // app() is read-only, so the button works on a local copy that is written back each frame,
  // clicked or not.
  bool visible = app.details_visible;
  hide_details_button(ui, visible);
  edits.set_details_visible(visible);
}

// A button drawn as its text only, in the colour.
Button frameless_button(std::string text, Color color) {
  Button button = plain_button(std::move(text));
  button.fill = kTransparent;
  button.text_color = color;
  button.outline = false;
  button.min_size.y = kButtonMinHeight;
  return button;
}

// A cell of the size with the icon at its centre.
void icon_cell(Ui& ui, Icon icon, float size, Color color) {
  const Response cell = ui.allocate({size, size}, Sense::Hover);
  paint_icon(ui.painter(), icon, cell.rect.center(), size, color);
}

// Lays out mark, label and value against one remembered top. Each item of its own height moves the
// cursor down to centre itself, so the cursor has to return to row_top before the next one.
void detail_field_row(WorkspaceEdits& edits, Ui& ui, const Task& task, const DetailField& field,
                      const Palette& palette) {
  const float row_top = ui.cursor().y;
  // Centres an item in the 28-point row: an icon of 16 starts 6 points below the top, a dot cell
  // of 12 starts 8 below.
  const auto centred = [&](float height) { set_cursor(ui, {ui.cursor().x, row_top + (kValueHeight - height) / 2}); };
  if (field.project_dot) {
    centred(kDotCell);
    const Response cell = ui.allocate({kDotCell, kDotCell}, Sense::Hover);
    ui.painter().disc(cell.rect.center(), kDotRadius, field.value_color);
    // The dot's cell and its space take the room of an icon.
    same_line(ui, kDotSpace + ui.style().spacing.item_spacing.x);
  } else {
    centred(kIconSize);
    icon_cell(ui, field.icon, kIconSize, palette.text_secondary);
    same_line(ui);
  }
  // Undoes the shift made for the mark; without it the label cell would start lower than the
  // value.
  set_cursor(ui, {ui.cursor().x, row_top});
  (void)fixed_cell(ui, "label", kLabelCell, [&](Ui& cell) {
    const float height = cell.metrics(proportional_font(kSmallSize)).row_height;
    set_cursor(cell, {cell.cursor().x, row_top + (kLabelCell.y - height) / 2});
    (void)text_label(cell, field.label, proportional_font(kSmallSize), palette.text_secondary);
  });
  same_line(ui);
  set_cursor(ui, {ui.cursor().x, row_top});
  Button value = frameless_button(field.value, field.value_color);
  // The button fills the rest of the row, so a click to the right of a short value such as "—"
  // still counts. The floor of 1 keeps the width positive in a very narrow pane, and the height
  // comes to 30, the larger of 28 and 30.
  value.min_size = {std::max(ui.available_width(), 1.0f), std::max(kValueHeight, kButtonMinHeight)};
  ButtonLabel left;
  left.left_aligned = true;
  if (add_button(ui, value, left).clicked) edits.open_task_editor(task);
}

// Draws the tag icon and then one button for each tag, wrapping onto further lines when the pane
// is too narrow. A task without tags gets a single "Add tags" button instead.
void detail_tags_row(WorkspaceEdits& edits, Ui& ui, const Task& task, const Palette& palette) {
  WrappingRow row(ui);
  row.next(kIconSize);
  const float top = ui.cursor().y;
  // Sets the icon 7 points down, (30 - 16) / 2, level with the middle of the buttons.
  set_cursor(ui, {ui.cursor().x, top + (kButtonMinHeight - kIconSize) / 2});
  icon_cell(ui, Icon::Tag, kIconSize, palette.text_secondary);
  const auto place = [&](const Button& button, const ButtonLabel& label, bool first) {
    // The width is measured before the button is drawn, so the font here must be the one the
    // button will use: the label's own, or else the button style's.
    const FontChoice font = label.font.value_or(ui.style().font(TextStyle::Button));
    // The huge wrapping width makes the text measure as a single line, and the padding is added
    // for both sides. The row needs the full width in advance to decide whether the button still
    // fits.
    row.next(ui.layout(button.text, font, 1e9f, TextBreak::Anywhere).size.x + 2 * ui.style().spacing.button_padding.x);
    // The icon left the cursor 7 points down; the first button returns to the row's top, and later
    // ones are placed by the row alone.
    if (first) set_cursor(ui, {ui.cursor().x, top});
    if (add_button(ui, button, label).clicked) edits.open_task_editor(task);
  };
  if (task.tags.empty()) {
    place(frameless_button(bilingual("Добавить метки", "Add tags"), palette.text_secondary), ButtonLabel{}, true);
    return;
  }
  ButtonLabel small;
  small.font = proportional_font(kSmallSize);
  bool first = true;
  for (const std::string& tag : task.tags) {
    Button chip = plain_button("#" + tag);
    chip.text_color = palette.text_secondary;
    chip.fill = palette.fill_subtle;
    chip.min_size.y = kButtonMinHeight;
    // True for the first tag and false from then on.
    place(chip, small, std::exchange(first, false));
  }
}

// Centres the mark on the first line of the title, not on the whole text, so a title that wraps
// keeps its mark at the top. With a line of 20 points the check of 14 starts 3 down and the open
// item's cell of 9 starts 5.5 down; the floor of 0 stops a mark taller than the line from rising
// above the row.
void detail_checklist_row(Ui& ui, const ChecklistItem& item, const std::shared_ptr<const Task>& task,
                          const Palette& palette) {
  const float line = ui.metrics(ui.style().font(TextStyle::Body)).row_height;
  const float top = ui.cursor().y;
  if (item.done) {
    set_cursor(ui, {ui.cursor().x, top + std::max(line - kCheckSize, 0.0f) / 2});
    icon_cell(ui, Icon::Check, kCheckSize, palette.success);
  } else {
    set_cursor(ui, {ui.cursor().x, top + std::max(line - kOpenItemCell, 0.0f) / 2});
    const Response cell = ui.allocate({kOpenItemCell, kOpenItemCell}, Sense::Hover);
    ui.painter().disc(cell.rect.center(), kOpenItemRadius, palette.text_faint);
  }
  same_line(ui);
  // The title starts at the row's top again. It is passed together with the task that owns it,
  // because laid-out text is kept by that task's identity.
  set_cursor(ui, {ui.cursor().x, top});
  (void)wrapped_label(ui, SharedText{item.title, task}, ui.style().font(TextStyle::Body), palette.text);
}

// The pane's bottom bar, its action buttons centred in its height.
void details_action_bar(WorkspaceEdits& edits, Ui& ui, const Task& task, float width) {
  (void)fixed_cell(ui, "details-action-bar", {width, kActionBarHeight}, [&](Ui& bar) {
    // The taller of the two button heights stands for the whole row. At 32 points it leaves (60 -
    // 32) / 2 = 14 above and below.
    const float height = std::max(kIconButtonSize, 32.0f);
    set_cursor(bar, {bar.cursor().x, bar.cursor().y + (kActionBarHeight - height) / 2});
    details_action_row(edits, bar, task);
  });
}

}  // namespace

void show_task_detail_fields(WorkspaceEdits& edits, Ui& ui, const std::shared_ptr<const Task>& shared) {
  const WorkspaceApp& app = edits.app();
  const Task& task = *shared;
  const Palette palette = read_palette();
  const float top = ui.cursor().y;
  task_complete_toggle(edits, ui, task, kToggleSize);
  same_line(ui);
  const FontChoice title_font = proportional_font(kTitleSize);
  // Centres the title's line in the toggle's 30 points: a line of 24 starts 3 points down.
  set_cursor(ui, {ui.cursor().x, top + (kToggleSize.y - ui.metrics(title_font).row_height) / 2});
  (void)strong_label(ui, task.title, title_font);
  add_space(ui, kTitleSpace);
  for (const DetailField& field : detail_fields(app.model, task, app.today, palette)) {
    // Several values can read the same, such as "—" for deadline, project and reminder. The label,
    // different in each row, keeps their buttons' ids apart.
    const IdScope scope(field.label);
    detail_field_row(edits, ui, task, field, palette);
  }
  detail_tags_row(edits, ui, task, palette);
  // Leaves before the separator, so a task without notes does not end in a stray line.
  if (!details_have_notes(task)) return;
  themed_separator(ui);
  if (!task.description.empty())
    (void)wrapped_label(ui, SharedText{task.description, shared}, ui.style().font(TextStyle::Body), palette.text);
  // Only the rows in view are laid out, so that a checklist of any length keeps the frame;
  // the heights of its rows are kept apart from other tasks'.
  const IdScope task_scope(task.id);
  // Rows are announced at the height of one body line, though a long title may wrap and take more.
  const float line = ui.metrics(ui.style().font(TextStyle::Body)).row_height;
  (void)culled_rows(ui, "checklist-rows", task.checklist.size(), line, [&](Ui& row, std::size_t i) {
    // Items may have equal titles, so the index tells them apart.
    const IdScope scope(i);
    detail_checklist_row(row, task.checklist[i], shared, palette);
  });
}

void details_action_row(WorkspaceEdits& edits, Ui& ui, const Task& task) {
  if (add_button(ui, primary_button(bilingual("Редактировать", "Edit"))).clicked) edits.open_task_editor(task);
  same_line(ui);
  (void)icon_menu_button(ui, Icon::More, bilingual("Действия с задачей", "Task actions"), false, true,
                         [&](Ui& menu) { task_actions_menu_body(edits, menu, task, kIconButtonSize); });
}

void show_details_pane(WorkspaceEdits& edits, GuiContext&, Ui& ui, bool) {
  details_header(edits, ui);
  themed_separator(ui);
  // The selected task copied once for the plan and the selection: the pane's actions change
  // the plan the task lives in, and a copy made every frame would cost as much as it holds.
  const WorkspaceApp& app = edits.app();
  // No selection is looked up as id 0, so that case and a task that is gone both end in the null
  // check below.
  const std::shared_ptr<const Task> shared =
      kept_task_copy(app, app.selected_task_cache, app.selected_task.value_or(0));
  if (!shared) {
    empty_state_block(ui, Icon::DetailsPane, bilingual("Выберите задачу", "Select a task"),
                      bilingual("Здесь появятся сроки, описание и другие параметры.",
                                "Its dates, description, and other details will appear here."));
    // The empty state has no scroll area and no action bar, since both need a task.
    return;
  }
  // Refers into the copy that the local pointer holds, so it outlives a change to the plan or the
  // cache made by a click further down.
  const Task& task = *shared;
  const float width = std::max(ui.available_width(), 1.0f);
  // The separator and the bar below the fields, each after the item spacing.
  const float fields_height =
      std::max(ui.available_height() - kActionBarHeight - 1 - 2 * ui.style().spacing.item_spacing.y, 1.0f);
  (void)fixed_cell(ui, "details-fields", {width, fields_height}, [&](Ui& cell) {
    // The cell's fixed height makes long content scroll inside it instead of pushing the bar out
    // of the pane. With 700 points available and a spacing of 4, the fields get 700 - 60 - 1 - 8 =
    // 631.
    filling_scroll_area(cell, "details-scroll", ScrollAxes::Vertical,
                        [&](Ui& area) { show_task_detail_fields(edits, area, shared); });
  });
  themed_separator(ui);
  details_action_bar(edits, ui, task, width);
}

}  // namespace planner::workspace

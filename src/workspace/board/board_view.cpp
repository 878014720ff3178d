/*
 * Draws the board's columns and cards and turns clicks, drags and menu picks on them into edits of
 * the plan. show_board_body scrolls while a card is dragged near an edge, then lays out each
 * column, whose header and cards are drawn top to bottom while the card rectangles are gathered
 * for finding the drop position. A drag carries just a task id, so each place that reads it looks
 * the task up again and does nothing when it is gone. Moves from a drop and from the menu both end
 * in apply_board_move, and board_drag_preview follows the same drag payload to paint the small
 * floating card.
 */
#include "workspace/board/board_view.h"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>

#include "model/language.h"
#include "workspace/board/board_moves.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/row_badges.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/board_geometry.h"
#include "workspace/planning/day_labels.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/accessibility.h"
#include "workspace/widgets/badge.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/foreground_layer.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

namespace {

constexpr float kIconButton = 30;
constexpr float kCardsSpace = 6;
constexpr float kCardRadius = 6;
// Used both to measure a card and to place its contents, so the two stay in step.
constexpr float kCardMargin = 8;
// board_card_height adds this fixed height for the details row instead of measuring it.
constexpr float kDetailsHeight = 20;
// A card's height before it was first drawn: a title row and the details row.
constexpr float kCardEstimate = 64;
// A card shows this many rows of its title at most; a title of any length keeps the card small.
constexpr std::size_t kCardTitleRows = 10;
// The drop line stops this far short of the column's frame on both sides.
constexpr float kIndicatorInset = 12;
constexpr float kIndicatorGap = 3;
constexpr float kMenuMinWidth = 220;
constexpr Vec2 kPreviewSize{208, 36};
constexpr Vec2 kPreviewOffset{12, 12};
// The preview size plus 6 points each way (208 + 6, 36 + 6), so a preview held at the screen's
// corner keeps a 6-point margin.
constexpr Vec2 kPreviewRoom{214, 42};

// Packs the kind into the top byte and the custom id below it, so columns of one kind differ by id
// and ids below 2^56 cannot reach the kind. The salt holds no index, so a column's widget ids
// survive a change of its position.
std::uint64_t column_salt(BoardColumn column) {
  return (static_cast<std::uint64_t>(column.kind) << 56) ^ column.custom;
}

void move_to_menu(WorkspaceEdits& edits, Ui& ui, const std::vector<BoardColumnEntry>& columns, BoardColumn own,
                  const Task& task) {
  (void)text_label(ui, bilingual("Переместить в", "Move to"), ui.style().font(TextStyle::Body),
                   read_palette().text_secondary);
  // The list is worked out once, before any move, so a pick does not change the entries being
  // drawn. Passing no card to go before puts the task at the end of the chosen column.
  for (const BoardColumnEntry& entry : move_to_columns(columns, own, task)) {
    if (!add_button(ui, plain_button(entry.name)).clicked) continue;
    apply_board_move(edits, task.id, entry.column, std::nullopt);
    close_menu_and_popup(ui);
  }
}

// Event icon, date and project chip in one wrapping row. Each next() is told the item's width
// before the item is drawn, because that is when the row decides whether it still fits.
void board_card_details(Ui& ui, const Task& task, const Plan& plan, const Palette& palette) {
  WrappingRow row(ui);
  if (task.event) {
    row.next(14);
    Response cell = ui.allocate({14, 14}, Sense::Hover);
    // The card beneath holds the toolkit's hover (it takes every press on it), so the icon's
    // text follows the pointer alone.
    cell.hovered = cell.pointer_over;
    paint_icon(ui.painter(), Icon::Event, cell.rect.center(), 14, palette.accent);
    hover_text_tooltip(ui, cell, bilingual("Событие", "Event"));
  }
  // One date at most: the deadline wins, and the start shows when there is no deadline. A task
  // from the 14th due on the 16th shows the 16th.
  const std::optional<Date> date = task.due ? task.due : task.start;
  if (date) {
    const std::string text = short_date_label(*date);
    // Measured in a practically endless width, so the text stays on one line and its natural width
    // comes back.
    row.next(ui.layout(text, proportional_font(12), 1e9f, TextBreak::Anywhere).size.x + 12);
    (void)tinted_badge(ui, text, palette.text_secondary, true);
  }
  if (task.project) {
    // A project id that the plan no longer knows draws nothing; has_card_details makes the same
    // check.
    if (const Project* project = plan.find_project(*task.project)) {
      row.next(10 + 3 + ui.layout(project->name, proportional_font(12), 1e9f, TextBreak::Anywhere).size.x);
      row_project_chip(ui, project_color(palette, task.project), project->name);
    }
  }
}

// Must agree with what board_card_details draws. A task whose sole detail is an unknown project
// gets false here, otherwise its card would keep room for an empty row.
bool has_card_details(const Task& task, const Plan& plan) {
  return task.event || task.due || task.start || (task.project && plan.find_project(*task.project) != nullptr);
}

// The card's height at a width: its title's rows and, when it has any, the details row.
float board_card_height(const Ui& ui, const Task& task, const Plan& plan, float width) {
  const auto font = ui.style().font(TextStyle::Body);
  const TextMetrics metrics = ui.metrics(font);
  const std::size_t rows =
      layout_wrapped(task.title, font, width - 2 * kCardMargin + 0.5f, metrics, kCardTitleRows).size();
  // An empty title still counts as one row, so the card never shrinks to its margins. With rows 18
  // points high, a two-row title gives 16 + 36 = 52 points before any details row.
  float height = 2 * kCardMargin + metrics.row_height * static_cast<float>(std::max<std::size_t>(rows, 1));
  if (has_card_details(task, plan)) height += ui.style().spacing.item_spacing.y + kDetailsHeight;
  return height;
}

// The card; returns its rectangle. The card senses the pointer before its contents are laid
// out, so that a press anywhere on it starts its drag or its click.
Rect board_card(WorkspaceEdits& edits, Ui& ui, const Task& task, BoardColumn own,
                const std::vector<BoardColumnEntry>& columns) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  // Widget ids inside the card hang on the task, not on its place in the list, so they stay
  // distinct between cards and unaffected by reordering.
  IdScope scope(task.id);
  const float width = ui.available_width();
  // The height has to be computed from the text up front, since the pointer is sensed over this
  // rectangle before the contents exist.
  const Rect rect = Rect::from_min_size(ui.cursor(), {width, board_card_height(ui, task, app.model, width)});
  Response response = ui.interact(rect, Ui::derived_id(ui.id(), "board-card"), Sense::Click);
  ui.report(response, AccessRole::Button, task.title);
  (void)drag_source(ui, response, BoardCardDrag{task.id});

  // Painted ahead of the title and details, which would otherwise be covered.
  ui.painter().filled_rect(rect, kCardRadius, palette.background);
  set_cursor(ui, {rect.min.x + kCardMargin, rect.min.y + kCardMargin});
  const float inner = width - 2 * kCardMargin;
  (void)fixed_width_column(ui, inner, 0, [&](Ui& card) {
    (void)wrapped_label(card, task.title, card.style().font(TextStyle::Body), palette.text, inner, kCardTitleRows);
    if (has_card_details(task, app.model)) board_card_details(card, task, app.model, palette);
  });
  // The contents moved the cursor, so it returns to the card's corner and the whole rectangle is
  // allocated. The column then advances by exactly the computed height, whatever the contents
  // used.
  set_cursor(ui, rect.min);
  (void)ui.allocate(rect.size(), Sense::Hover);
  if (response.hovered || response.focused) paint_focus_ring(ui.painter(), rect, palette.accent);

  if (response.clicked) edits.open_task_editor(task);
  // The menu reads this copy, so what it shows and the id it moves do not depend on the caller's
  // task while an edit runs.
  const Task shown = task;
  context_menu(ui, response, [&](Ui& menu) { move_to_menu(edits, menu, columns, own, shown); });
  return rect;
}

// Offered for the user's own columns, the kind for which board_column_buttons asks for the actions
// button. Each choice closes the menu after starting its edit.
void column_actions_menu(Ui& ui, float popup_width, WorkspaceEdits& edits, RecordId column, const std::string& name) {
  ui.set_min_width(std::max(kMenuMinWidth, popup_width));
  if (add_button(ui, plain_button(bilingual("Переименовать", "Rename"))).clicked) {
    edits.open_column_rename_dialog(CustomBoardColumn{column, name});
    close_menu_and_popup(ui);
  }
  Response remove = add_button(ui, plain_button(bilingual("Удалить столбец", "Remove column")));
  hover_text_tooltip(ui, remove, bilingual("Задачи перейдут в «В работе»", "Tasks will move to In progress"));
  if (remove.clicked) {
    remove_custom_column(edits, column);
    close_menu_and_popup(ui);
  }
}

// The name gets what the count and the buttons leave, but at least 20 points, and is cut to that.
// With 300 points available, two buttons, 8-point spacing and a count 8 wide, it gets 300 - 76 - 8
// - 8 = 208.
void board_column_header(WorkspaceEdits& edits, Ui& ui, const BoardColumnEntry& entry, std::size_t count) {
  const Palette palette = read_palette();
  const BoardColumnButtons buttons = board_column_buttons(entry.column);
  // Right to left: "Column actions" at the right edge, "New task in column" before it.
  std::vector<float> widths;
  // The order of these widths is the order of the group.next() calls below; both must change
  // together.
  if (buttons.actions) widths.push_back(kIconButton);
  if (buttons.new_task) widths.push_back(kIconButton);
  const float buttons_width = static_cast<float>(widths.size()) * (kIconButton + ui.style().spacing.item_spacing.x);
  const std::string count_text = std::to_string(count);
  const float count_width = ui.layout(count_text, ui.style().font(TextStyle::Body), 1e9f, TextBreak::Anywhere).size.x;
  const float name_room =
      std::max(20.0f, ui.available_width() - buttons_width - count_width - ui.style().spacing.item_spacing.x);
  const TextRun name = ui.layout(entry.name, ui.style().font(TextStyle::Body), name_room, TextBreak::Anywhere);
  Response label = ui.allocate({name.size.x, kIconButton}, Sense::Hover);
  ui.painter().text({label.rect.min.x, label.rect.center().y - name.size.y / 2}, name,
                    ui.style().visuals.active.foreground.color);
  hover_text_tooltip(ui, label, entry.name);
  same_line(ui);
  const Response number = ui.allocate({count_width, kIconButton}, Sense::Hover);
  const TextRun count_run = ui.layout(count_text, ui.style().font(TextStyle::Body), 1e9f, TextBreak::Anywhere);
  ui.painter().text({number.rect.min.x, number.rect.center().y - count_run.size.y / 2}, count_run,
                    palette.text_secondary);
  // Done has neither button, so the row ends here, before same_line would leave the next item on
  // it.
  if (widths.empty()) return;
  same_line(ui);
  RightToLeftGroup group(ui, widths, ui.style().spacing.item_spacing.x);
  if (buttons.actions) {
    group.next();
    const RecordId id = entry.column.custom;
    const std::string column_name = entry.name;
    (void)icon_menu_button(ui, Icon::More, bilingual("Действия со столбцом", "Column actions"), false, false,
                           [&](Ui& menu) { column_actions_menu(menu, 0, edits, id, column_name); });
  }
  if (buttons.new_task) {
    group.next();
    if (icon_button(ui, Icon::Add, bilingual("Новая задача в столбце", "New task in column"), false, kIconButton)
            .clicked)
      open_new_task_in_column(edits, entry.column);
  }
}

// Draws one column and then, if a card is held over it, the drop line and the drop itself. The
// order matters: the highlight is chosen before the frame is drawn, while the drop position needs
// the card rectangles that drawing produces.
void show_board_column(WorkspaceEdits& edits, Ui& ui, const BoardLists& lists, std::size_t index,
                       const BoardLayout& layout) {
  const Palette palette = read_palette();
  const BoardColumnEntry& entry = lists.columns[index];
  const std::vector<BoardColumnEntry>& columns = lists.columns;
  std::vector<ListedTask> column_tasks;
  column_tasks.reserve(lists.column_tasks[index].size());
  // lists.column_tasks holds positions in lists.tasks, not tasks.
  for (const std::size_t position : lists.column_tasks[index]) column_tasks.push_back(lists.tasks[position]);
  // The column's planned area, used to test the pointer because the frame's real rectangle is not
  // known until its contents are laid out.
  const Rect area = Rect::from_min_size(ui.cursor(), {layout.column_width, layout.column_height});
  const Vec2 pointer = ui.pointer();

  // The dragged card, when it may land here and the pointer is over this column.
  std::optional<RecordId> dragged;
  // Peeking leaves the payload in place for the other columns and for the preview.
  if (const auto payload = DragAndDrop::peek<BoardCardDrag>(); payload && area.contains(pointer)) {
    const Task* task = edits.app().model.find_task(payload->task);
    // When the column refuses the task, dragged stays empty, and with it the highlight, the line
    // and the drop target are all left out.
    if (task != nullptr && board_accepts(*task, entry.column)) dragged = task->id;
  }
  FrameStyle frame = section_card_frame(palette);
  if (dragged) frame.stroke = Stroke{2, palette.accent};

  std::vector<BoardCard> cards;
  float free_top = 0;
  const Rect rect = framed(ui, frame, [&](Ui& column) {
    const float inner_width = column.available_width();
    column.set_min_width(inner_width);
    const float top = column.cursor().y;
    board_column_header(edits, column, entry, column_tasks.size());
    add_space(column, kCardsSpace);
    // Where the drop line goes when the column has no cards.
    free_top = column.cursor().y;
    // Only the cards in view are laid out; the others keep their room and their place among
    // the drop positions.
    cards = collect_board_cards(column_tasks, [&](const ListedTask& listed) {
      return culled_item(column, listed.id, kCardEstimate,
                         [&](Ui& card) {
                           draw_listed_copy(edits.app().model, listed, [&](const Task& task) {
                             (void)board_card(edits, card, task, entry.column, columns);
                           });
                         })
          .rect;
    });
    // Short columns are padded so that the space under the last card belongs to the frame and
    // accepts drops. With a column height of 600 and 200 points used, 376 are added.
    const float min_height = std::max(0.0f, layout.column_height - 24);
    const float used = column.cursor().y - top;
    if (used < min_height) add_space(column, min_height - used);
  });

  if (!dragged) return;
  // The card that the dragged one would go before; empty means the end of the column.
  const std::optional<RecordId> before = board_drop_before(cards, pointer.y);
  if (before == dragged) return;  // just above its own middle: stays where it is
  float y = free_top;
  // The line sits 3 points above the card to go before, or 3 below the last card: a card whose top
  // is at 200 puts it at 197.
  if (before) {
    for (const BoardCard& card : cards)
      if (card.task == *before) y = card.rect.min.y - kIndicatorGap;
  } else if (!cards.empty()) {
    y = cards.back().rect.max.y + kIndicatorGap;
  }
  ui.painter().line({rect.min.x + kIndicatorInset, y}, {rect.max.x - kIndicatorInset, y}, Stroke{2, palette.accent});
  // Uses the same position as the line just painted, so the card lands where the line showed it.
  if (const auto dropped = drop_target<BoardCardDrag>(ui.interact(rect, Ui::derived_id(ui.id(), "drop"), Sense::Hover)))
    apply_board_move(edits, dropped->task, entry.column, before);
}

}  // namespace

// Each axis is held on its own: on a 1366 by 768 screen a pointer at (1360, 100) gives (1152,
// 112), stopped sideways but still following downwards.
Vec2 board_preview_origin(Vec2 pointer, const Rect& screen) {
  return {std::min(pointer.x + kPreviewOffset.x, screen.max.x - kPreviewRoom.x),
          std::min(pointer.y + kPreviewOffset.y, screen.max.y - kPreviewRoom.y)};
}

void show_board_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BoardLists& lists,
                     const BoardLayout& layout) {
  if (DragAndDrop::peek<BoardCardDrag>()) {
    // The visible part of the scroll area; its edges are the ones that start the scrolling.
    const Rect clip = ui.painter().clip();
    const auto step = board_edge_autoscroll({true, ui.pointer(), clip});
    if (step) {
      ImGui::SetScrollX(ImGui::GetScrollX() - step->x);
      ImGui::SetScrollY(ImGui::GetScrollY() - step->y);
      // Without a new frame the scrolling would stop as soon as the pointer rests at the edge.
      context.request_repaint();
    }
  }
  for (std::size_t index = 0; index < lists.columns.size(); ++index) {
    if (index > 0) same_line(ui);
    // Every column draws widgets with the same labels, so each needs its own id scope.
    IdScope scope(column_salt(lists.columns[index].column));
    (void)fixed_width_column(ui, layout.column_width, layout.column_height,
                             [&](Ui& column) { show_board_column(edits, column, lists, index, layout); });
  }
}

void board_drag_preview(WorkspaceEdits& edits, Ui& ui) {
  const auto payload = DragAndDrop::peek<BoardCardDrag>();
  if (!payload) return;
  const Task* task = edits.app().model.find_task(payload->task);
  if (task == nullptr) return;
  const Vec2 pointer = ui.pointer();
  // A negative position means there is no pointer on the screen to follow, so the cursor shape is
  // left alone too.
  if (pointer.x < 0 || pointer.y < 0) return;
  show_dragging_cursor();
  const Palette palette = read_palette();
  const Rect card = Rect::from_min_size(board_preview_origin(pointer, ui.screen()), kPreviewSize);
  const Rect inside = card.shrink(6);
  // The text starts 9 points from the card's edge, 3 inside the clip, so the clip's 196 points
  // leave 193 for the title.
  const TextRun title = ui.layout(task->title, proportional_font(14), inside.width() - 3, TextBreak::Anywhere);
  // On the foreground layer, so the preview lies over the columns and is not cut by their scroll
  // area.
  paint_on_foreground(ui, [&](Painter& painter) {
    painter.filled_rect(card, kCardRadius, palette.surface);
    painter.rect(card, kCardRadius, Stroke{1, palette.accent});
    painter.push_clip(inside);
    painter.text({card.min.x + 9, card.center().y - title.size.y / 2}, title, palette.text);
    painter.pop_clip();
  });
}

}  // namespace planner::workspace

// The shared and compact widgets in their states: the four appearance pickers, the three
// segmented controls, bottom-bar buttons, workload bars, focus timer buttons, an empty state,
// disclosure rows, badges, separators, buttons, the brand mark, count headings and gated
// buttons. Three columns side by side where the window is wide enough; in a narrow window
// the compact widgets come first.

#include <imgui.h>

#include <algorithm>
#include <array>
#include <functional>

#include "model/language.h"
#include "tests/probe/probe_pages.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/settings/appearance_pickers.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/badge.h"
#include "workspace/widgets/brand_mark.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/count_heading.h"
#include "workspace/widgets/disclosure_row.h"
#include "workspace/widgets/empty_state.h"
#include "workspace/widgets/fixed_cell.h"
#include "workspace/widgets/focus_timer_button.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/mobile_bar_button.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/segmented_choice.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/workload_bar.h"

namespace planner::workspace::probe {

namespace {

// The three widths and two gaps add up to 600 + 340 + 370 + 24 = 1334, the least room in which the
// page keeps its wide order.
constexpr float kPickersWidth = 600;
constexpr float kCompactWidth = 340;
constexpr float kSharedWidth = 370;
constexpr float kGap = 12;

// The page's own application state: the pickers edit its plan (no owner; an edit stays in it).
WorkspaceApp& page_app(const PageContext& page) {
  // Built once, from the page of the first call, and kept for the life of the process. Edits made
  // through the pickers therefore survive from frame to frame, while a later page with another
  // appearance or accent does not change it.
  static WorkspaceApp app = [&] {
    WorkspaceApp made;
    made.model.appearance = page.appearance;
    made.model.accent = page.accent;
    return made;
  }();
  return app;
}

void caption(Ui& ui, const char* text) { text_label(ui, text, proportional_font(12), read_palette().text_faint); }

// The edits object is made anew for each frame, but it works on the lasting state of page_app,
// which is what lets a picked value show in the next frame.
void pickers(Ui& ui, const PageContext& page) {
  WorkspaceEdits edits(page_app(page));
  add_space(ui, 6);
  color_theme_picker(ui, bilingual("Цветовая тема", "Color theme"), "", edits);
  add_space(ui, 12);
  accent_color_picker(ui, bilingual("Акцентный цвет", "Accent color"), "", edits);
  add_space(ui, 12);
  interface_font_picker(ui, bilingual("Шрифт интерфейса", "Interface font"), "", edits);
  add_space(ui, 12);
  interface_size_picker(ui, bilingual("Размер интерфейса", "Interface size"), "", edits);
}

void compact(Ui& ui) {
  // These choices are locals, so each frame starts again from 1, 2 and 0 and a click does not
  // last.
  std::uint8_t mode = 1;
  std::uint8_t language = 2;
  std::uint8_t kind = 0;
  caption(ui, "segmented_choice: calendar mode, language, entry kind");
  (void)segmented_choice_calendar_mode(ui, mode);
  (void)segmented_choice_language(ui, language);
  (void)segmented_choice_entry_kind(ui, kind);
  add_space(ui, 8);

  caption(ui, "mobile_bar_button: plain, selected, disabled selected, add");
  (void)gated_row(ui, true, [](Ui& row) {
    (void)mobile_bar_button(row, 72, Icon::Inbox, bilingual("Входящие", "Inbox"), false);
    same_line(row, 4);
    (void)mobile_bar_button(row, 72, Icon::Today, bilingual("Сегодня", "Today"), true);
    same_line(row, 4);
    // Nests a disabled scope in the enabled row, so only the Calendar button is off, although it
    // is also passed as selected.
    gated_scope(row, false, [](Ui& off) {
      (void)mobile_bar_button(off, 72, Icon::Calendar, bilingual("Календарь", "Calendar"), true);
    });
    same_line(row, 4);
    (void)mobile_bar_button(row, 72, Icon::Add, bilingual("Новая задача", "Add task"), false);
  });
  add_space(ui, 8);

  caption(ui, "workload_bar: 90 of 60, 30 of 60, 60 of 60");
  ui.set_min_width(ui.available_width());
  // The three bars cover a load above the capacity, one at half of it and one exactly at the
  // limit.
  workload_bar(ui, 90, 60);
  workload_bar(ui, 30, 60);
  workload_bar(ui, 60, 60);
  add_space(ui, 8);

  caption(ui, "focus_timer_button: stopped, running");
  (void)focus_timer_button(ui, false, 44);
  same_line(ui);
  (void)focus_timer_button(ui, true, 44);
  add_space(ui, 8);

  caption(ui, "empty_state_block");
  (void)fixed_cell(ui, "empty-state", {ui.available_width(), 200}, [](Ui& cell) {
    empty_state_block(cell, Icon::Search, bilingual("Ничего не найдено", "Nothing found"),
                      bilingual("Введите запрос", "Type a search term"));
  });
}

// The widgets' results are discarded throughout, so clicks here have no effect on the page. The
// palette is read once for each call and supplies the colours that the rows, badges and headings
// are given.
void shared(Ui& ui) {
  const Palette palette = read_palette();
  // A count of zero and no count are separate inputs: Overdue passes 0, while Day plan passes
  // nullopt together with Disclosure::None.
  caption(ui, "section_disclosure_row: collapsed, expanded with count and add, plain");
  (void)section_disclosure_row(ui, bilingual("Проекты", "Projects"), 3, Disclosure::Collapsed, palette.text, false);
  (void)section_disclosure_row(ui, bilingual("Просрочено", "Overdue"), 0, Disclosure::Expanded, palette.danger, true);
  (void)section_disclosure_row(ui, bilingual("План дня", "Day plan"), std::nullopt, Disclosure::None, palette.text,
                               false);
  themed_separator(ui);

  caption(ui, "tinted_badge, meta_item");
  (void)tinted_badge(ui, bilingual("Событие", "Event"), palette.info, true);
  same_line(ui);
  (void)tinted_badge(ui, "#home", palette.accent, false);
  same_line(ui);
  (void)tinted_badge(ui, "3", palette.warning, true);
  same_line(ui);
  (void)meta_item(ui, Icon::Reminder, palette.text_secondary, "09:00");
  themed_separator(ui);

  caption(ui, "primary_button, danger_button, plain_button");
  (void)add_button(ui, primary_button(bilingual("Сохранить", "Save")));
  same_line(ui);
  (void)add_button(ui, danger_button(bilingual("Удалить", "Delete")));
  same_line(ui);
  (void)add_button(ui, plain_button(bilingual("Отмена", "Cancel")));
  // Repeats the Save button in a disabled scope. No same_line comes before it, so it begins a new
  // row below the enabled buttons.
  gated_scope(ui, false, [](Ui& off) { (void)add_button(off, primary_button(bilingual("Сохранить", "Save"))); });
  themed_separator(ui);

  caption(ui, "paint_brand_mark");
  (void)paint_brand_mark(ui, 24);
  same_line(ui);
  (void)strong_label(ui, app_title(), proportional_font(16));
  themed_separator(ui);

  caption(ui, "count_heading");
  // One heading has a count and the other has zero, so both cases can be compared.
  count_heading(ui, palette.swatches[6], bilingual("Срочно и важно", "Do first"), 4);
  count_heading(ui, palette.swatches[0], bilingual("Запланировать", "Schedule"), 0);
  themed_separator(ui);

  caption(ui, "gated_icon_button and next_days_button: on, off");
  (void)gated_icon_button(ui, true, bilingual("Свернуть меню", "Collapse sidebar"));
  same_line(ui);
  (void)gated_icon_button(ui, false, bilingual("Свернуть меню", "Collapse sidebar"));
  same_line(ui);
  (void)next_days_button(ui, true);
  same_line(ui);
  (void)next_days_button(ui, false);
}

}  // namespace

void show_widgets_page(Ui& ui, const PageContext& page) {
  // The lower bound of 1 keeps the cells' size positive when the window leaves no space; the width
  // below is bounded in the same way.
  const float height = std::max(ImGui::GetContentRegionAvail().y, 1.0f);
  const float room = std::max(ui.available_width(), 1.0f);
  // With 1334 of room the page is still wide; with 1333 it is narrow and the columns change order.
  const bool narrow = room < kPickersWidth + kCompactWidth + kSharedWidth + 2 * kGap;
  struct Column {
    const char* id;
    float width;
    std::function<void(Ui&)> body;
  };
  // The pickers need the page, so a lambda captures it by reference, which holds because the
  // bodies run before this function returns. The other two take only the Ui and are stored
  // directly.
  const std::array<Column, 3> wide = {{{"pickers", kPickersWidth, [&](Ui& c) { pickers(c, page); }},
                                       {"compact", kCompactWidth, compact},
                                       {"shared", kSharedWidth, shared}}};
  // The narrow order is compact, shared, pickers. Each column keeps its own id and width when it
  // moves, so its cell is named the same in both orders.
  const std::array<Column, 3> columns = narrow ? std::array<Column, 3>{wide[1], wide[2], wide[0]} : wide;
  WrappingRow row(ui);
  for (const Column& column : columns) {
    // Caps a column at the room there is: with 500 available the pickers shrink from 600 to 500,
    // while the other two keep 340 and 370.
    const float width = std::min(column.width, room);
    // The row is told the width before the cell is drawn, and it must be the capped width the cell
    // uses, or the place chosen would not fit the cell.
    row.next(width);
    (void)fixed_cell(ui, column.id, {width, height}, column.body);
  }
}

}  // namespace planner::workspace::probe

/*
 * Draws the Planner's top bar and applies its buttons to the planner state through WorkspaceEdits.
 * A frame picks the sizes for narrow or wide, lays out one row of fixed height, places the icon or
 * menu and the title from the left, and then the buttons from the right edge. One week_changed
 * flag is passed by reference down to the buttons and becomes the frame's result. The title's
 * reserved room and the list of button widths both depend on whether the focus timer is enabled,
 * so a button added or removed has to be changed in each place.
 */
#include "workspace/planner/planner_header.h"

#include <algorithm>
#include <vector>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/app/set_view.h"
#include "workspace/components/focus_controls.h"
#include "workspace/components/planner_entry.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planner/view_menu.h"
#include "workspace/theme/fonts.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_timer_button.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/style_scope.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kIconCell = 21;
constexpr float kNarrowButton = 44;
constexpr float kWideButton = 30;
constexpr float kWideTimerButton = 46;
// Points kept free between the view menu's greatest height and the bottom of the screen.
constexpr float kMenuRoomBelow = 24;

// The defaults are the wide look.
struct HeaderLook {
  bool narrow = false;
  float button = kWideButton;
  float height = 60;
  float margin = 18;
  float title_size = 22;
};

// The narrow values are given by position: button 44, height 52, margin 14, title 20. Reordering
// HeaderLook's floats would still compile and mix them up.
HeaderLook header_look(bool narrow) {
  if (!narrow) return {};
  return {true, kNarrowButton, 52, 14, 20};
}

bool focus_shown(const WorkspaceApp& app) { return feature_enabled(app.model, AppFeature::FocusTimer); }

// A widget `height` high at the cursor, moved down so that it sits in the middle of the row.
void centre_in_row(Ui& ui, float row_top, float row_height, float height) {
  // A 21 point icon in a 60 point row starts 19.5 below the row's top.
  set_cursor(ui, {ui.cursor().x, row_top + (row_height - height) / 2});
}

void icon_cell(Ui& ui, Color color) {
  const Response cell = ui.allocate({kIconCell, kIconCell}, Sense::Hover);
  paint_icon(ui.painter(), Icon::Calendar, cell.rect.center(), kIconCell, color);
}

void title_text(Ui& ui, const HeaderLook& look, float row_top, float room, Color color) {
  const FontChoice font = planner_heading_font(look.title_size);
  // The layout gets a width of at least 1 even when there is no room, while the box allocated
  // below may shrink to 0, so the title never pushes the buttons further than its room.
  const TextRun run = ui.layout(bilingual("Планировщик", "Planner"), font, std::max(room, 1.0f), TextBreak::Anywhere);
  const Response box = ui.allocate({std::max(std::min(run.size.x, room), 0.0f), look.height}, Sense::Hover);
  ui.painter().text({box.rect.min.x, row_top + (look.height - run.size.y) / 2}, run, color);
}

// The buttons from the right edge leftwards.
void show_planner_header(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const HeaderLook& look, float row_top,
                         bool& week_changed) {
  const WorkspaceApp& app = edits.app();
  const bool focus = focus_shown(app);
  // One width for each place() call below, in the same order. Wide with the focus timer that is
  // 30, four times 30, then 46; narrow it is 44 and 44, or nothing at all without the timer.
  std::vector<float> widths;
  if (focus) widths.push_back(look.button);
  if (look.narrow) {
    if (focus) widths.push_back(kNarrowButton);
  } else {
    widths.insert(widths.end(), 4, kWideButton);
    if (focus) widths.push_back(kWideTimerButton);
  }
  const float gap = look.narrow ? 4 : 6;
  set_cursor(ui, {ui.cursor().x, row_top});
  RightToLeftGroup group(ui, widths, gap);
  const auto place = [&](float size) { group.next_centred(size, look.height); };
  const auto timer_button = [&](float size) {
    place(size);
    if (!focus_timer_button(ui, app.focus_deadline.has_value(), size).clicked) return;
    edits.start_or_pause_focus_timer(context.frame_time());
    // The button was painted before its click was handled, so another frame is needed to show the
    // new state.
    context.request_repaint();
  };
  if (focus) {
    place(look.button);
    if (icon_button(ui, Icon::Focus, bilingual("Таймер фокуса", "Focus timer"), false, look.button).clicked)
      edits.set_view(ViewKind::Timer);
  }
  // The narrow bar ends here, without week arrows, "Go to today" or "Add task", so week_changed
  // stays false in it.
  if (look.narrow) {
    if (focus) timer_button(kNarrowButton);
    return;
  }
  const auto week_button = [&](Icon icon, const char* tooltip, bool forward) {
    place(kWideButton);
    if (!icon_button(ui, icon, tooltip, false, kWideButton).clicked) return;
    // Where the dates end there is no moved day: the click changes nothing and reports no move.
    if (const auto moved = planner_week_moved(app.planner.selected_day, forward)) {
      edits.planner().selected_day = *moved;
      week_changed = true;
    }
  };
  // Forward is placed first because the group runs leftwards; on screen it stands to the right of
  // the back arrow.
  week_button(Icon::ChevronRight, bilingual("На неделю вперёд", "Move forward one week"), true);
  week_button(Icon::ChevronLeft, bilingual("На неделю назад", "Move back one week"), false);
  place(kWideButton);
  if (icon_button(ui, Icon::Sun, bilingual("Перейти к сегодняшнему дню", "Go to today"), false, kWideButton).clicked) {
    edits.planner().selected_day = app.today;
    // Set even when today was selected already, so the click still brings a scrolled strip back.
    week_changed = true;
  }
  place(kWideButton);
  if (icon_button(ui, Icon::Add, bilingual("Добавить задачу", "Add task"), false, kWideButton).clicked) {
    edits.open_planner_entry(app.planner.selected_day);
    // The selected day stays as it is; the flag brings its column, where the entry opens, back
    // into view.
    week_changed = true;
  }
  if (focus) timer_button(kWideTimerButton);
}

void planner_title_row(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const HeaderLook& look, float row_top,
                       bool& week_changed) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  const float gap = ui.style().spacing.item_spacing.x;
  if (look.narrow) {
    // Narrow is the caller's choice and separate from this width: below 760 a plain calendar icon
    // stands in the menu button's place.
    if (ui.screen().width() < kPlannerMenuFromWidth) {
      centre_in_row(ui, row_top, look.height, kIconCell);
      icon_cell(ui, palette.accent);
    } else {
      centre_in_row(ui, row_top, look.height, look.button);
      const Response menu = icon_button(ui, Icon::Menu, bilingual("Меню", "Menu"), false, look.button);
      // On a screen 800 high with the button ending at 48, the menu may take 800 - 48 - 24 = 728;
      // on a very low screen it keeps at least one button's height.
      const float max_height = std::max(ui.screen().height() - menu.rect.max.y - kMenuRoomBelow, look.button);
      const float width = menu.rect.width();
      anchored_popup(ui, menu, false, false,
                     [&](Ui& popup) { view_menu_popup_body(popup, width, max_height, edits, look.button); });
    }
    same_line(ui);
    // Room for the two narrow buttons, the group's gap of 4 between them and the spacing after the
    // title: 92 plus that spacing.
    const float reserve = focus_shown(app) ? 2 * look.button + 4 + gap : 0;
    set_cursor(ui, {ui.cursor().x, row_top});
    title_text(ui, look, row_top, std::max(ui.available_width() - reserve, 0.0f), palette.text);
  } else {
    centre_in_row(ui, row_top, look.height, kIconCell);
    icon_cell(ui, palette.text);
    same_line(ui);
    set_cursor(ui, {ui.cursor().x, row_top});
    // Practically no limit, so the wide title takes the width of its own text.
    title_text(ui, look, row_top, 1e6f, palette.text);
  }
  same_line(ui);
  show_planner_header(edits, context, ui, look, row_top, week_changed);
}

}  // namespace

std::optional<Date> planner_week_moved(Date first, bool forward) { return first.plus_days(forward ? 7 : -7); }

bool planner_header_frame(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool narrow) {
  const HeaderLook look = header_look(narrow);
  bool week_changed = false;
  FrameStyle frame;
  frame.inner = Margin{look.margin, look.margin, 0, 0};
  (void)framed(ui, frame, [&](Ui& row) {
    // Read before the column is laid out, as the fixed top from which the icon, title and buttons
    // are centred.
    const float top = row.cursor().y;
    const float width = row.available_width();
    (void)fixed_width_column(row, width, look.height, [&](Ui& inner) {
      // Has to stay a named local: the 44 point minimum must last until the title row is drawn.
      StyleScope tall(inner.state());
      if (look.narrow) tall.set_interact_min_height(kNarrowButton);
      planner_title_row(edits, context, inner, look, top, week_changed);
    });
  });
  return week_changed;
}

}  // namespace planner::workspace

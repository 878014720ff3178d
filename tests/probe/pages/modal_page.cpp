// A modal over the widgets page: from a width of 760 the "confirm-purge" dialog with its
// title row and buttons, below it the narrow layout's menu sheet.

#include <imgui.h>

#include "model/language.h"
#include "tests/probe/probe_pages.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/dialog_buttons.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/layers/menu_sheet.h"
#include "workspace/widgets/mobile_bar_button.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace::probe {

namespace {

constexpr float kMobileWidth = 760;

void purge_dialog(Ui& ui) {
  ui.set_min_width(360);
  (void)dialog_title_row(ui, bilingual("Удалить навсегда?", "Delete permanently?"));
  add_space(ui, 8);
  text_label(ui, bilingual("Задачу «Купить молоко» нельзя будет вернуть.", "“Buy milk” cannot be brought back."),
             ui.style().font(TextStyle::Body), ui.style().visuals.inactive.foreground.color);
  add_space(ui, 16);
  // The answer is local and is dropped on return, so pressing a button purges nothing.
  DialogAnswer answer;
  delete_confirmation_buttons(ui, answer);
}

// Stands in for the sheet's content: four buttons with a gap of 4 before each but the first, and
// Today drawn as selected.
void sections(Ui& ui) {
  const Icon icons[] = {Icon::Inbox, Icon::Today, Icon::Upcoming, Icon::Calendar};
  const char* names[] = {"Inbox", "Today", "Upcoming", "Calendar"};
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) same_line(ui, 4);
    (void)mobile_bar_button(ui, 72, icons[i], names[i], i == 1);
  }
}

}  // namespace

void show_modal_page(Ui& ui, const PageContext& page) {
  show_widgets_page(ui, page);
  // The layers need the gui, so without one the page stops at the widgets underneath.
  if (page.gui == nullptr) return;
  if (ui.screen().width() >= kMobileWidth) {
    (void)show_modal(*page.gui, ui.state(), themed_modal(ui.state(), "confirm-purge"), purge_dialog);
  } else {
    // Both values are set afresh on each call, so the sheet starts from Sections again in the next
    // frame, whatever happened to it in this one. The callback ignores the sheet it is handed and
    // draws the fixed buttons.
    MenuSheet sheet = MenuSheet::Sections;
    bool editing = false;
    show_menu_sheet(*page.gui, ui.state(), sheet, editing, [](Ui& inner, MenuSheet&) { sections(inner); });
  }
}

}  // namespace planner::workspace::probe

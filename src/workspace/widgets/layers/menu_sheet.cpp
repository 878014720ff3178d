/*
 * Draws a modal sheet over the whole display and keeps its open state. Each frame the settings are
 * rebuilt from the display size, the header and body run inside the modal, and the modal's
 * response is then checked for closing. The header, the body and the closing rule all write the
 * same state variable, so the order in which it is tested matters.
 */
#include "workspace/widgets/layers/menu_sheet.h"

#include <imgui.h>

#include <algorithm>

#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kTitleSize = 19;
constexpr float kCloseSize = 44;
// The sheet's one identifier ("menu-sheet" is not a dialog name).
constexpr WidgetId kMenuSheetId = 0x6d656e75;

}  // namespace

Vec2 menu_sheet_content_size(Vec2 screen) {
  const float inset = 2 * kMenuSheetMargin;
  // A 400 by 800 screen gives 372 by 772; a width of 20 would give -8 and is raised to 1.
  return {std::max(screen.x - inset, 1.0f), std::max(screen.y - inset, 1.0f)};
}

ModalSettings menu_sheet_modal(const Rect& screen) {
  ModalSettings settings;
  settings.id = kMenuSheetId;
  settings.backdrop = with_alpha(kBlack, kMenuSheetBackdropAlpha);
  // The margin is the inner one, so the fill reaches the screen's edges and the 14 on each side
  // makes up the 28 taken off the content.
  settings.frame = ModalFrame{read_palette().background, Stroke{}, Shadow{}, kMenuSheetMargin, 0, 0};
  settings.area = screen;
  settings.content_size = menu_sheet_content_size(screen.size());
  return settings;
}

void menu_sheet_header(Ui& ui, MenuSheet& state) {
  const Vec2 start = ui.cursor();
  const float right = start.x + ui.available_width();
  const FontChoice font = proportional_font(kTitleSize);
  const char* title = state == MenuSheet::QuickAccessBar ? bilingual("Панель быстрого доступа", "Quick access bar")
                                                         : bilingual("Разделы", "Sections");
  set_cursor(ui, {start.x, start.y + std::max((kCloseSize - ui.metrics(font).row_height) / 2, 0.0f)});
  strong_label(ui, title, font);
  same_line(ui);
  // Back to the row's top, since the title was moved down to centre it; the button never starts
  // left of the title's end.
  set_cursor(ui, {std::max(right - kCloseSize, ui.cursor().x), start.y});
  if (icon_button(ui, Icon::Close, bilingual("Закрыть", "Close"), false, kCloseSize).clicked) state = MenuSheet::Closed;
}

void show_menu_sheet(GuiContext& context, UiState& ui_state, MenuSheet& state, bool& menu_editing,
                     const std::function<void(Ui&, MenuSheet&)>& body) {
  if (state == MenuSheet::Closed) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const ModalResponse response =
      show_modal_frame(context, ui_state, menu_sheet_modal({{0, 0}, {display.x, display.y}}), [&](Ui& ui) {
        menu_sheet_header(ui, state);
        themed_separator(ui);
        // The header's close button may have just set Closed, and the body is then skipped in that
        // same frame.
        if (state != MenuSheet::Closed) body(ui, state);
      });
  if (modal_should_close(response)) state = MenuSheet::Closed;
  // Tested last, so that one check covers a close from the header, the body, the backdrop or
  // Escape.
  if (state == MenuSheet::Closed) menu_editing = false;
}

}  // namespace planner::workspace

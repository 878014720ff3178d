// Every icon at 8, 16 and 32 points, then as icon buttons: plain, selected, one that a
// script hovers, and disabled.

#include <imgui.h>

#include <string>

#include "tests/probe/probe_pages.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/icon_button.h"

namespace planner::workspace::probe {

namespace {

constexpr int kRowsPerColumn = 12;
constexpr float kColumnWidth = 440;
constexpr float kRowHeight = 52;
constexpr float kTop = 40;
constexpr float kLeft = 16;

}  // namespace

// Lays the icons out column by column, 12 to a column, and positions everything from the middle of
// the icon's row, so glyphs of different sizes share one centre line.
void show_icons_page(Ui& ui, const PageContext&) {
  const Palette palette = read_palette();
  const TextRun heading = ui.layout("Icons at 8, 16, 32; buttons plain, selected, hover, disabled",
                                    ui.style().font(TextStyle::Body), 1000, TextBreak::Anywhere);
  ui.painter().text({kLeft, 12}, heading, palette.text_secondary);
  int index = 0;
  for (Icon icon : all_icons()) {
    // Integer division picks the column and the remainder picks the row: index 13 gives column 1
    // and row 1, so x is 16 + 440 = 456 and y is 40 + 52 = 92.
    const float x = kLeft + kColumnWidth * static_cast<float>(index / kRowsPerColumn);
    const float y = kTop + kRowHeight * static_cast<float>(index % kRowsPerColumn);
    ++index;
    const float middle = y + kRowHeight / 2;
    Painter& painter = ui.painter();
    paint_icon(painter, icon, {x + 6, middle}, 8, palette.text);
    paint_icon(painter, icon, {x + 26, middle}, 16, palette.text);
    paint_icon(painter, icon, {x + 60, middle}, 32, palette.text);
    const std::string name(icon_name(icon));
    for (int state = 0; state < 4; ++state) {
      ImGui::SetCursorScreenPos({x + 90 + 36 * static_cast<float>(state), middle - 15});
      // States 0 and 2 are drawn alike; 2 differs only once a pointer rests on it. EndDisabled
      // must follow on every pass, even where the condition is false.
      ImGui::BeginDisabled(state == 3);
      icon_button(ui, icon, name, state == 1);
      ImGui::EndDisabled();
    }
    const TextRun label = ui.layout(name, ui.style().font(TextStyle::Small), 150, TextBreak::Anywhere);
    // Starts 8 past the four button slots, 242 from x; with the 150 given to the layout it ends at
    // 392, inside the 440 column.
    painter.text({x + 90 + 36 * 4 + 8, middle - label.size.y / 2}, label, palette.text_secondary);
  }
}

}  // namespace planner::workspace::probe

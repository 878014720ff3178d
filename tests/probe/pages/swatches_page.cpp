// The appearance swatches: the seven theme tiles and the accent swatches for the theme in
// force, then a segmented row.

#include <imgui.h>

#include <array>

#include "model/language.h"
#include "tests/probe/probe_pages.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/segment_buttons.h"
#include "workspace/widgets/swatches.h"

namespace planner::workspace::probe {

void show_swatches_page(Ui& ui, const PageContext& page) {
  const Palette palette = read_palette();
  // The painter draws at the cursor without reserving room, so a Dummy of the text's size follows
  // to move the layout on; without it the swatches would overlap the heading.
  const auto heading = [&](const char* text) {
    const TextRun run = ui.layout(text, ui.style().font(TextStyle::Body), 1000, TextBreak::Anywhere);
    ui.painter().text(ui.cursor(), run, palette.text);
    ImGui::Dummy({run.size.x, run.size.y});
  };
  heading(bilingual("Цветовая тема", "Color theme"));
  (void)theme_swatches(ui, page.appearance, page.accent);
  ImGui::Dummy({0, 12});
  heading(bilingual("Акцентный цвет", "Accent color"));
  (void)accent_swatches(ui, page.appearance, Accent::Yellow);
  ImGui::Dummy({0, 12});
  heading(bilingual("Язык", "Language"));
  static constexpr std::array<SegmentOption, 3> kOptions = {{{0, "System default"}, {1, "Русский"}, {2, "English"}}};
  // Matches the number of the English option. It is set again on each call, so a choice made in
  // the row is not kept, and the accent row above likewise passes Yellow each time, whatever
  // accent the page has.
  std::uint8_t current = 2;
  (void)segment_buttons(ui, kOptions, current, {palette.surface, palette.text, palette.text_secondary});
}

}  // namespace planner::workspace::probe

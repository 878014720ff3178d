/*
 * Builds the cards and foldable headers of the settings sections. Whether a section is open is
 * kept in UiState under a key derived from its identifier alone, so settings_section_start and
 * callers outside the page read and write the same flag. Identifiers therefore have to be unique
 * among sections.
 */
#include "workspace/components/settings_section.h"

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/disclosure_row.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kContentSpace = 6;

// The key of a section's open flag, the same wherever the page is drawn.
WidgetId open_flag_key(std::string_view identifier) {
  // Derivation starts from 0 rather than from the enclosing widget scope, which is why a caller
  // holding just the UiState reaches the same key.
  return Ui::derived_id(Ui::derived_id(0, "settings-section"), identifier);
}

}  // namespace

FrameStyle settings_card_frame(const Palette& palette) {
  FrameStyle card;
  card.fill = palette.surface;
  card.stroke = Stroke{1, palette.border};
  card.radius = 10;
  card.inner = Margin{12, 12, 6, 6};
  return card;
}

void settings_section_card(Ui& ui, std::string_view identifier, const std::function<void(Ui&)>& body) {
  // Named so that it lives until the function returns and covers the widgets drawn by `body`.
  const IdScope scope(identifier);
  (void)framed(ui, settings_card_frame(read_palette()), body);
}

bool settings_section_open(const UiState& state, std::string_view identifier) {
  return state.flag(open_flag_key(identifier));
}

void set_settings_section_open(UiState& state, std::string_view identifier, bool open) {
  state.set_flag(open_flag_key(identifier), open);
}

bool settings_section_start(Ui& ui, std::string_view identifier, std::string_view title,
                            const std::function<void(Ui&)>& content) {
  bool open = settings_section_open(ui.state(), identifier);
  const Response header = section_disclosure_row(
      ui, title, std::nullopt, open ? Disclosure::Expanded : Disclosure::Collapsed, read_palette().text, false);
  if (header.focused) paint_focus_ring(ui, header.rect.shrink(1));
  // The header has already been drawn with the old state; flipping the local copy too makes the
  // content appear or vanish in this same frame.
  if (header.clicked) {
    open = !open;
    set_settings_section_open(ui.state(), identifier, open);
  }
  if (open) {
    add_space(ui, kContentSpace);
    content(ui);
    add_space(ui, kContentSpace);
  }
  return open;
}

}  // namespace planner::workspace

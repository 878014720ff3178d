/*
 * Draws the theme and accent pickers and hands a choice back without applying it: the result is
 * set only in the frame of a click on something not yet chosen, and the caller passes the current
 * choice in again. Outlines and theme captions use the palette in force, while the miniatures and
 * accent fills use the colours of the theme they show. Two fixed arrays set the order of the
 * items, and one helper wraps both rows.
 */
#include "workspace/widgets/swatches.h"

#include <imgui.h>

#include <string>

#include "model/language.h"
#include "workspace/native/painter.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/selectable.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kCaptionSize = 13;
constexpr float kPreviewHeight = 56;

// Lays the next item of a wrapping row beside the last one when it fits.
void wrap_next(Ui& ui, bool first, float width) {
  // The first item has no predecessor in its row; joining it to the line would put it beside
  // whatever widget came before.
  if (first) return;
  // The room left can be measured only once the cursor is back on the previous line, so the line
  // is joined first and left again if the item does not fit: with 100 points left, a 128-point
  // tile moves to the next row.
  ImGui::SameLine();
  if (ui.available_width() < width) ImGui::NewLine();
}

// Takes two corners relative to the origin, not a corner and a size.
Rect at(Vec2 origin, float x0, float y0, float x1, float y1) { return {origin + Vec2{x0, y0}, origin + Vec2{x1, y1}}; }

}  // namespace

const std::array<ThemeChoice, kAppearanceCount>& theme_choices() {
  // Static, so that the returned reference stays valid after the call.
  static constexpr std::array<ThemeChoice, kAppearanceCount> kChoices = {{
      {Appearance::Nord, "Nord"},
      {Appearance::Dracula, "Dracula"},
      {Appearance::CatppuccinMocha, "Catppuccin Mocha"},
      {Appearance::CatppuccinLatte, "Catppuccin Latte"},
      {Appearance::TokyoNight, "Tokyo Night"},
      {Appearance::GruvboxDark, "Gruvbox Dark"},
      {Appearance::SolarizedLight, "Solarized Light"},
  }};
  return kChoices;
}

const std::array<Accent, kAccentCount - 1>& accent_choices() {
  // One entry fewer than there are accents: `Accent::Theme` has no swatch and is offered as a text
  // label.
  static constexpr std::array<Accent, kAccentCount - 1> kChoices = {Accent::Cyan,   Accent::Blue,  Accent::Purple,
                                                                    Accent::Pink,   Accent::Red,   Accent::Orange,
                                                                    Accent::Yellow, Accent::Green, Accent::Gray};
  return kChoices;
}

void paint_theme_miniature(Painter& painter, Vec2 o, float width, const Palette& theme) {
  // 43% of the way from the text colour to the background, for the bars that stand for secondary
  // text.
  const Color faint = mix_color(theme.text, theme.background, 0.43f);
  // Covers the whole tile and so has to be painted first; the side strip and the bars go on top.
  painter.filled_rect(at(o, 0, 0, width, kPreviewHeight), 6, theme.background);
  painter.filled_rect(at(o, 4, 4, 26, 52), 4, theme.background_alt);
  painter.filled_rect(at(o, 9, 12, 19, 16), 2, theme.accent);
  painter.filled_rect(at(o, 9, 24, 19, 28), 2, faint);
  painter.filled_rect(at(o, 9, 34, 19, 38), 2, faint);
  painter.filled_rect(at(o, 36, 12, 84, 16), 2, theme.text);
  // The longest bar ends 108 points from the left whatever `width` is, which fits the 128-point
  // tile.
  painter.filled_rect(at(o, 36, 26, 108, 30), 2, faint);
  painter.filled_rect(at(o, 36, 37, 94, 41), 2, faint);
}

std::optional<Appearance> theme_swatches(Ui& ui, Appearance current, Accent accent) {
  // Kept apart from `theme` below: this one colours the outline and caption of every tile, so they
  // stay readable on the surrounding page.
  const Palette in_force = read_palette();
  std::optional<Appearance> chosen;
  bool first = true;
  for (const ThemeChoice& choice : theme_choices()) {
    wrap_next(ui, first, kThemeSwatchSize.x);
    first = false;
    const Palette theme = build_palette(choice.appearance, accent);
    const bool selected = choice.appearance == current;
    const Response r = ui.allocate(kThemeSwatchSize, Sense::Click);
    ui.report(r, AccessRole::Selectable, std::string(choice.caption), selected);

    Painter& painter = ui.painter();
    paint_theme_miniature(painter, r.rect.min, r.rect.width(), theme);
    // Only the upper 56 of the tile's 80 points are outlined; the other 24 hold the caption but
    // still take clicks.
    const Rect card{r.rect.min, {r.rect.max.x, r.rect.min.y + kPreviewHeight}};
    // Selection and focus share the 2-point accent outline and come before hover, so moving the
    // pointer over the chosen tile does not thin its outline.
    if (selected || r.focused)
      painter.rect(card, 6, Stroke{2, in_force.accent});
    else if (r.hovered)
      painter.rect(card, 6, Stroke{1, mix_color(in_force.text, in_force.background, 0.3f)});
    else
      painter.rect(card, 6, Stroke{1, in_force.border});

    const TextRun caption = ui.layout(choice.caption, FontChoice{FontFamily::Proportional, kCaptionSize},
                                      r.rect.width(), TextBreak::Anywhere);
    // Placed from the tile's bottom edge, 2 points above it, and centred across.
    painter.text({r.rect.center().x - caption.size.x / 2, r.rect.max.y - 2 - caption.size.y}, caption,
                 selected ? in_force.accent : in_force.text);
    if (r.clicked && !selected) chosen = choice.appearance;
  }
  return chosen;
}

std::optional<Accent> accent_swatches(Ui& ui, Appearance appearance, Accent current) {
  const Palette in_force = read_palette();
  std::optional<Accent> chosen;
  const Response theme_own = selectable_label(ui, accent_label(Accent::Theme), current == Accent::Theme);
  if (theme_own.clicked && current != Accent::Theme) chosen = Accent::Theme;
  for (Accent accent : accent_choices()) {
    // Never the first of its row, because the label for the theme's own accent is already on the
    // line.
    wrap_next(ui, false, kAccentSwatchSize);
    const Color color = accent_color(appearance, accent);
    const bool selected = accent == current;
    Response r = ui.allocate({kAccentSwatchSize, kAccentSwatchSize}, Sense::Click);
    // The swatch shows no text, so this name reaches the user through the accessibility report and
    // the tooltip.
    const char* caption = accent_label(accent);
    ui.report(r, AccessRole::Selectable, caption, selected);
    Painter& painter = ui.painter();
    // Shrinking 34 points by 3 on each side leaves a 28-point square, with a gap between it and
    // the outline.
    painter.filled_rect(r.rect.shrink(3), 4, color);
    // The three states share one outline; the check mark below is what tells the chosen swatch
    // from a hovered one.
    if (selected || r.focused || r.hovered) painter.rect(r.rect, 6, Stroke{1, in_force.text});
    if (selected) paint_icon(painter, Icon::Check, r.rect.center(), 16, readable_on(color));
    hover_text_tooltip(ui, r, caption);
    if (r.clicked && !selected) chosen = accent;
  }
  return chosen;
}

}  // namespace planner::workspace

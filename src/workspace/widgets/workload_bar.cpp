/*
 * Draws a caption with "planned of available" at the right, and a thin bar below it. Both amounts
 * are formatted once for the text, while the bar's length and colour come from the raw numbers.
 */
#include "workspace/widgets/workload_bar.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/short_duration.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kBarHeight = 4;
constexpr float kBarRadius = 2;

std::string of_text(std::string_view planned, std::string_view available) {
  return std::string(planned) + bilingual(" из ", " of ") + std::string(available);
}

}  // namespace

float workload_fraction(std::uint64_t planned, std::uint64_t available) {
  // Dividing by at least 1 keeps zero availability defined: 30 of 0 gives 30, capped to a full
  // bar, and 0 of 0 gives an empty one.
  const double fraction = static_cast<double>(planned) / static_cast<double>(std::max<std::uint64_t>(available, 1));
  return static_cast<float>(std::min(fraction, 1.0));
}

void workload_text(Ui& ui, std::string_view planned, std::string_view available, Color color) {
  text_label(ui, of_text(planned, available), ui.style().font(TextStyle::Body), color);
}

void workload_bar(Ui& ui, std::uint64_t planned, std::uint64_t available) {
  const Palette palette = read_palette();
  const std::string planned_text = format_duration_short(planned);
  const std::string available_text = format_duration_short(available);
  // Exactly full is still within the limit: 60 of 60 keeps the accent, 61 of 60 takes the warning
  // colour. Both fill the whole bar, so colour alone tells them apart.
  const Color bar = planned > available ? palette.warning : palette.accent;

  const float left = ui.cursor().x;
  const float width = std::max(ui.available_width(), 1.0f);
  text_label(ui, bilingual("Запланировано", "Planned"), ui.style().font(TextStyle::Body), palette.text_secondary);
  // The huge width limit keeps the text uncut, so its measured size can be used for right
  // alignment.
  const TextRun right =
      ui.layout(of_text(planned_text, available_text), ui.style().font(TextStyle::Body), 1e9f, TextBreak::Anywhere);
  ImGui::SameLine();
  // With left 10, width 300 and a text 80 wide, the text starts at 230. In a narrow region the
  // maximum keeps it from running back over the caption.
  ImGui::SetCursorScreenPos({std::max(left + width - right.size.x, ui.cursor().x), ui.cursor().y});
  workload_text(ui, planned_text, available_text, palette.text);

  ImGui::SetCursorScreenPos({left, ui.cursor().y});
  const Response track = ui.allocate({width, kBarHeight}, Sense::Hover);
  Painter& painter = ui.painter();
  // The full track goes first, so the filled part is painted over it: 30 of 120 on a width of 300
  // covers 75.
  painter.filled_rect(track.rect, kBarRadius, palette.border);
  if (planned > 0) {
    const float fill = track.rect.width() * workload_fraction(planned, available);
    painter.filled_rect(Rect::from_min_size(track.rect.min, {fill, kBarHeight}), kBarRadius, bar);
  }
}

}  // namespace planner::workspace

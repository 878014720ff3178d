/*
 * Puts a row of segment buttons into a rounded frame coloured from the shared palette, and
 * supplies the option lists for three fixed uses. Those lists are built again on each call, so
 * their captions are looked up every frame and not kept.
 */
#include "workspace/widgets/segmented_choice.h"

#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

bool segmented_choice(Ui& ui, std::uint8_t& current, std::span<const SegmentOption> options) {
  const Palette palette = read_palette();
  const FrameStyle frame{palette.input_background, Stroke{}, 7, Margin::same(2), Shadow{}};
  // Set from inside the frame's body, which captures it by reference, to carry the buttons' result
  // out.
  bool changed = false;
  framed(ui, frame, [&](Ui& inner) {
    changed =
        segment_buttons(inner, options, current, SegmentColors{palette.surface, palette.text, palette.text_secondary});
  });
  return changed;
}

std::array<SegmentOption, 3> calendar_mode_options() {
  return {{{0, bilingual("Месяц", "Month")}, {1, bilingual("Неделя", "Week")}, {2, bilingual("День", "Day")}}};
}

std::array<SegmentOption, 3> language_options() {
  return {{{0, bilingual("Как в системе", "System default")}, {1, "Русский"}, {2, "English"}}};
}

std::array<SegmentOption, 2> entry_kind_options() {
  return {{{0, bilingual("Задача", "Task")}, {1, bilingual("Событие", "Event")}}};
}

bool segmented_choice_calendar_mode(Ui& ui, std::uint8_t& current) {
  // The temporary array lives until the call returns, which is as long as the span over it is
  // needed; a span kept longer would dangle.
  return segmented_choice(ui, current, calendar_mode_options());
}

bool segmented_choice_language(Ui& ui, std::uint8_t& current) {
  return segmented_choice(ui, current, language_options());
}

bool segmented_choice_entry_kind(Ui& ui, std::uint8_t& current) {
  return segmented_choice(ui, current, entry_kind_options());
}

}  // namespace planner::workspace

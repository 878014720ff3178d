/*
 * Draws a caption in the body font and, on the same line, either a text field for a time or a
 * number that can be dragged.
 */
#include "workspace/settings/settings_fields.h"

#include <string>

#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drag_value.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kTimeFieldWidth = 76;

void caption_label(Ui& ui, std::string_view caption) {
  (void)text_label(ui, caption, ui.style().font(TextStyle::Body), read_palette().text);
}

}  // namespace

TextFieldResponse time_field_hhmm(Ui& ui, std::string_view name, std::string& text, std::string_view caption) {
  caption_label(ui, caption);
  same_line(ui);
  const TextFieldOptions options{.hint = bilingual("ЧЧ:ММ", "HH:MM"), .width = kTimeFieldWidth};
  return text_field(ui, name, text, options);
}

bool labeled_number_field(Ui& ui, std::string_view caption, std::uint32_t& value, std::uint32_t maximum) {
  caption_label(ui, caption);
  same_line(ui);
  // The lower bound is fixed at 1, so zero cannot be chosen. At 0.25 a point, dragging by 40
  // points moves the value by 10.
  return drag_value(ui, value, DragValueOptions{caption, 1, maximum, 0.25f, 0});
}

}  // namespace planner::workspace

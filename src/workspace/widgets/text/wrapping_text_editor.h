#pragma once
// The multi-line text field: its text wrapped at the field's width, with the caret, the
// selection and the scrolling following the wrapped rows. It edits the caller's UTF-8 bytes
// in place (any code point, NUL included, stays as it is unless the user changes it) and
// takes part in the toolkit's keyboard focus as a text field: a click, Tab and a focus
// request give it the keyboard, and focused_text_field() names it while it has it.

#include "workspace/native/font_definitions.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

class Ui;

struct WrappingFieldOutcome {
  Response response;
  bool changed = false;
};

// The field `id` editing `text`, `width` wide, as text_field draws a field of more than one
// row (text_field reports its focus and records it).
WrappingFieldOutcome wrapping_text_field(Ui& ui, WidgetId id, std::string& text, const TextFieldOptions& options,
                                         FontChoice font, float width);

}  // namespace planner::workspace

#pragma once
// Text fields: one line or several, bound to a text the caller owns, with a hint while empty,
// inner margins, a font of their own and a keyboard-focus request.

#include <optional>
#include <string>
#include <string_view>

#include "workspace/native/text_run.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

struct TextFieldSpec {
  // Names the field among its siblings, so that it keeps its editing state while widgets
  // before it come and go; empty: numbered by call order.
  std::string_view id;
  // The field's width; 0 takes the room left on the row.
  float width = 0;
  // Inner margins around the text.
  Margin margin{8, 8, 6, 6};
  // Shown in the faint text colour while the text is empty.
  std::string_view hint;
  // Absent: the style's body font.
  std::optional<FontSpec> font;
  // Rows of a multi-line field; 1 is a single-line field.
  int rows = 1;
  // The least height; a single-line field centres its text in it.
  float min_height = 0;
  // The field takes the keyboard focus (and keeps it until left).
  bool request_focus = false;
  // Drawn on the surrounding fill without a box of its own (the title card's fields).
  bool framed = true;
};

struct TextFieldResponse {
  Response response;
  // The text was changed by the user in this frame.
  bool changed = false;
  // The field is being edited (it holds the keyboard focus) after this frame.
  bool has_focus = false;
  // The field gave up the keyboard focus in this frame.
  bool lost_focus = false;
  // A single-line field gave up the focus because Enter was pressed.
  bool submitted = false;
};

// Lays the field out at the cursor. A single-line field gives up the focus on Enter and on
// Escape (which takes its text back to what it was when editing began); a multi-line field
// takes Enter as a line break.
TextFieldResponse text_field(Ui& ui, std::string& text, const TextFieldSpec& spec);

// The identifier text_field gives the field of `id` laid out in this region, known before
// it is drawn (to read its focus ahead of it).
WidgetId text_field_id(const Ui& ui, std::string_view id);

// Whether the widget with the identifier is a text field being edited now.
bool text_field_has_focus(WidgetId field);

// The field of `id` in this region takes the keyboard focus when it is next laid out (as if
// its spec asked for it then).
void focus_text_field_later(const Ui& ui, std::string_view id);

// Leaves whatever field is being edited (its text stays as it is).
void release_keyboard_focus();

}  // namespace planner::workspace

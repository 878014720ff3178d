#pragma once
// Text fields: one line or several, bound to a string, under a fixed identifier so that a
// focus request or a focus test finds the field wherever it is drawn.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/native/geometry.h"
#include "workspace/native/text_run.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

struct TextFieldOptions {
  // Shown while the field is empty (over a multi-line field too, which has no hint of its
  // own in the toolkit).
  std::string_view hint{};
  // Negative: the room left on the row.
  float width = -1;
  Vec2 margin{8, 6};
  // Without a frame the field draws no fill and no stroke (a box around it is the frame).
  bool frame = true;
  // More than one: a multi-line field this many rows high, in which Enter adds a line.
  int rows = 1;
  // Absent: the body text style.
  std::optional<FontChoice> font{};
  // The least height of a field (0: the text and margins); a one-line field centres its
  // text in it.
  float min_height = 0;
  // A text longer than this many bytes is shown, not edited, unless the field is being
  // edited: its start, cut to the field, and a line that tells why. The text stays as it
  // is. The toolkit lays out and scans the whole text of a field in every frame.
  std::optional<std::size_t> shown_when_longer_than{};
};

// The editor's limit for shown_when_longer_than.
inline constexpr std::size_t kLongestEditedText = 256 * 1024;

// The line under a text too long to edit: "Too long to edit here: N bytes. The text is kept
// as it is." (Russian under a Russian interface). Its size in bytes, which a frame knows
// without reading the text.
std::string too_long_to_edit_text(std::size_t bytes);

struct TextFieldResponse {
  Response response;
  bool changed = false;
  // The field has keyboard focus after this frame, gained it or lost it in this frame.
  bool focused = false;
  bool gained_focus = false;
  bool lost_focus = false;
  // A one-line field gave up focus in this frame because Enter was pressed.
  bool submitted = false;
};

// The identifier of the field named `name` (the same in every region and window).
WidgetId text_field_id(std::string_view name);

// The field named `name`, editing `text` in the options' font. It takes keyboard focus
// when a request for its identifier is waiting (keyboard_focus.h).
TextFieldResponse text_field(Ui& ui, std::string_view name, std::string& text, const TextFieldOptions& options);

}  // namespace planner::workspace

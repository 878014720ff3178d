#pragma once
// Plain text at the layout cursor: one row, cut with "…" when it does not fit, or wrapped.

#include <cstddef>
#include <string_view>

#include "workspace/native/color.h"
#include "workspace/native/text_run.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/text/shared_text.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

class Ui;

// A proportional font of the interface at the size.
constexpr FontChoice proportional_font(float size) { return FontChoice{FontFamily::Proportional, size}; }

// The text on one row at most as wide as the room left, allocated exactly as large as it
// is (a row's height when empty), sensing hover only.
Response text_label(Ui& ui, std::string_view text, FontChoice font, Color color);

// The text in rows broken at spaces to fit `width` (the room left when negative), each row
// allocated below the last; sensing hover only. At most `max_rows` rows, the last ending in
// "…" when text is left over. Only the rows inside the clip rectangle are painted.
Response wrapped_label(Ui& ui, std::string_view text, FontChoice font, Color color, float width = -1,
                       std::size_t max_rows = kNoRowLimit);
// The same of a text a shared value holds: its rows are kept by that value's identity, so a
// frame costs the same however long the text is (a task's description).
Response wrapped_label(Ui& ui, const SharedText& text, FontChoice font, Color color, float width = -1);

// The same wrapped text vertically centred in an item as wide as its widest row and at
// least `min_height` high; it senses `sense` and reports itself as a button when it senses
// clicks (a frameless text button over several rows).
Response wrapped_sensing_label(Ui& ui, std::string_view text, FontChoice font, Color color, Sense sense,
                               float min_height = 0, float width = -1, std::size_t max_rows = kNoRowLimit);
Response wrapped_sensing_label(Ui& ui, const SharedText& text, FontChoice font, Color color, Sense sense,
                               float min_height = 0, float width = -1, std::size_t max_rows = kNoRowLimit);

// The text wrapped at spaces to fit `width` from `left`, each row centred between the two;
// allocated at the cursor's height as wide as its widest row, sensing hover only. Only the
// rows inside the clip rectangle are painted.
Response centred_wrapped_label(Ui& ui, std::string_view text, FontChoice font, Color color, float left, float width);

// The same in the style's strong text colour (the text of active widgets).
Response strong_label(Ui& ui, std::string_view text, FontChoice font);

}  // namespace planner::workspace

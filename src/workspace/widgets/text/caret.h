#pragma once
// The caret of a text field: when it shows in its blink and how it is painted, the same in
// the multi-line fields we draw and in the toolkit's one-line fields.

#include <functional>

#include "workspace/native/geometry.h"
#include "workspace/native/painter.h"

namespace planner::workspace {

class Ui;

// Whether a caret that last moved `time` seconds ago shows now (the toolkit's blink: on for
// 0.8 s of every 1.2 s, and always while it moves or when blinking is off).
bool caret_shown(float time);

// The caret before the character at `top`, a row `height` high, in the stroke's colour: the
// toolkit's own line (the pixel column right of that point, on whole pixels) as wide as the
// stroke.
void paint_caret(Painter& painter, Vec2 top, float height, const Stroke& stroke);

// Runs `field`, a toolkit widget that may show one of the toolkit's text fields (a one-line
// field, a value being typed), and paints that field's caret as paint_caret does, in the
// style's text cursor stroke, instead of the toolkit's one-pixel line in the text colour.
// Returns what `field` returns.
bool with_styled_caret(Ui& ui, const std::function<bool()>& field);

}  // namespace planner::workspace

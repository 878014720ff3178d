#pragma once
// A box around content: fill, stroke, corner radius, inner margins and an optional shadow,
// painted behind whatever the content lays out.

#include <functional>

#include "workspace/native/painter.h"
#include "workspace/theme/palette.h"
#include "workspace/theme/style.h"

namespace planner::workspace {

class Ui;

struct Margin {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  static constexpr Margin same(float m) { return {m, m, m, m}; }
  constexpr Vec2 sum() const { return {left + right, top + bottom}; }
  bool operator==(const Margin&) const = default;
};

struct FrameStyle {
  Color fill = kTransparent;
  Stroke stroke;
  float radius = 0;
  Margin inner;
  Shadow shadow;

  bool operator==(const FrameStyle&) const = default;
};

// The frame of section cards (board columns, matrix quadrants, the day plan card, the habit
// statistics card): surface fill, a 1-point border, radius 10, margin 14, no shadow.
FrameStyle section_card_frame(const Palette& palette);

// Lays `body` out at the layout cursor inside the frame's margins, then paints the frame
// behind it (shadow, fill, stroke drawn inside the frame's edge). The frame is one item of
// the surrounding layout. Returns the frame's rectangle.
Rect framed(Ui& ui, const FrameStyle& frame, const std::function<void(Ui&)>& body);
// The same with a look chosen once the body is laid out, from the frame's rectangle (a fill
// that follows the pointer over the whole frame). The margins are `inner`'s.
Rect framed(Ui& ui, const Margin& inner, const std::function<void(Ui&)>& body,
            const std::function<FrameStyle(const Rect&)>& style_for);

}  // namespace planner::workspace

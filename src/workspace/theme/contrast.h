#pragma once
// WCAG 2.0 contrast between colours, and the lightness steps that make a colour readable
// against a background.

#include "workspace/native/color.h"

namespace planner::workspace {

// Relative luminance, 0 for black to 1 for white; alpha ignored.
float relative_luminance(Color color);

// The symmetric WCAG 2.0 ratio, 1 to 21; alpha ignored.
float contrast_ratio(Color a, Color b);

// Per channel round(from + (to - from) * t), halves away from zero, clamped; opaque.
Color mix_color(Color from, Color to, float t);

// The colour itself when it reaches `min_ratio` against `background`; otherwise its
// lightness moved in steps of 0.02 (darker on a light background, lighter on a dark one)
// until it does, at most 50 steps; the result is then opaque.
Color ensure_contrast(Color color, Color background, float min_ratio);

// Opaque black or white, whichever contrasts more with the fill; black on a tie.
Color readable_on(Color fill);
// The same choice for a fill of the given relative luminance.
Color readable_on_luminance(float luminance);

struct Hsl {
  float h = 0;  // 0..1
  float s = 0;
  float l = 0;
};

Hsl to_hsl(Color color);
// Opaque.
Color from_hsl(Hsl hsl);

}  // namespace planner::workspace

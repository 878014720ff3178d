/*
 * Measures contrast in linear light and looks for readable colours by moving lightness in HSL.
 * Luminance feeds both contrast_ratio and the black-or-white choice, while ensure_contrast
 * combines the ratio with to_hsl and from_hsl, testing the rounded 8-bit colour that will really
 * be shown. The functions share no state.
 */
#include "workspace/theme/contrast.h"

#include <algorithm>
#include <cmath>

namespace planner::workspace {

namespace {

constexpr float kStep = 0.02f;
constexpr int kMaxSteps = 50;

float linear_channel(std::uint8_t channel) {
  const float v = static_cast<float>(channel) / 255.0f;
  if (v <= 0.03928f) return v / 12.92f;
  return static_cast<float>(std::pow(static_cast<double>((v + 0.055f) / 1.055f), 2.4));
}

std::uint8_t to_channel(float value) { return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)); }

float hue_channel(float p, float q, float t) {
  // A hue of 0 to 1 shifted by at most a third is never more than one turn out of range, so a
  // single wrap is enough.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 1.0f / 2) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

}  // namespace

float relative_luminance(Color color) {
  return 0.2126f * linear_channel(color.r) + 0.7152f * linear_channel(color.g) + 0.0722f * linear_channel(color.b);
}

float contrast_ratio(Color a, Color b) {
  const float la = relative_luminance(a);
  const float lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color mix_color(Color from, Color to, float t) {
  const auto mix = [t](std::uint8_t f, std::uint8_t o) {
    const float fv = static_cast<float>(f);
    return to_channel(fv + (static_cast<float>(o) - fv) * t);
  };
  return Color{mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 255};
}

Hsl to_hsl(Color color) {
  const float r = static_cast<float>(color.r) / 255.0f;
  const float g = static_cast<float>(color.g) / 255.0f;
  const float b = static_cast<float>(color.b) / 255.0f;
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  Hsl hsl;
  hsl.l = (max + min) / 2;
  // A grey has no hue; leaving here also keeps d, a divisor below, from being zero.
  if (max == min) return hsl;
  const float d = max - min;
  hsl.s = hsl.l > 0.5f ? d / (2 - max - min) : d / (max + min);
  if (max == r)
    hsl.h = (g - b) / d + (g < b ? 6.0f : 0.0f);
  else if (max == g)
    hsl.h = (b - r) / d + 2;
  else
    hsl.h = (r - g) / d + 4;
  hsl.h /= 6;
  return hsl;
}

Color from_hsl(Hsl hsl) {
  if (hsl.s == 0) {
    const std::uint8_t v = to_channel(hsl.l * 255);
    return Color{v, v, v, 255};
  }
  const float q = hsl.l < 0.5f ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
  const float p = 2 * hsl.l - q;
  return Color{to_channel(hue_channel(p, q, hsl.h + 1.0f / 3) * 255), to_channel(hue_channel(p, q, hsl.h) * 255),
               to_channel(hue_channel(p, q, hsl.h - 1.0f / 3) * 255), 255};
}

Color ensure_contrast(Color color, Color background, float min_ratio) {
  Hsl hsl = to_hsl(color);
  const float step = relative_luminance(background) > 0.3f ? -kStep : kStep;
  Color current = color;
  // Lightness accumulates in hsl instead of being read back from the rounded colour, so rounding
  // errors do not add up. Fifty steps of 0.02 span the whole range: grey 0x808080 starts near
  // 0.502, and if the ratio is out of reach on white its lightness is clamped to 0 at step 26.
  for (int i = 0; i < kMaxSteps; ++i) {
    if (contrast_ratio(current, background) >= min_ratio) return current;
    hsl.l = std::clamp(hsl.l + step, 0.0f, 1.0f);
    current = from_hsl(hsl);
  }
  return current;
}

Color readable_on(Color fill) { return readable_on_luminance(relative_luminance(fill)); }

Color readable_on_luminance(float l) {
  const float with_black = (l + 0.05f) / 0.05f;
  const float with_white = 1.05f / (l + 0.05f);
  return with_black < with_white ? kWhite : kBlack;
}

}  // namespace planner::workspace

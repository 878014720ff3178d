#pragma once
// Fonts by family and size, and a row of text already laid out in one of them.

#include <string>
#include <string_view>

#include "workspace/native/geometry.h"

struct ImFont;

namespace planner::workspace {

inline constexpr std::string_view kProportionalFamily = "proportional";
inline constexpr std::string_view kMonospaceFamily = "monospace";

// A font as the program asks for it: a family and a size in logical points.
struct FontId {
  std::string_view family = kProportionalFamily;
  float size = 14;

  bool operator==(const FontId&) const = default;
};

// One row of text cut to fit and measured; the painter draws it as it stands.
struct TextRun {
  std::string text;
  FontId font;
  // The toolkit font the row was measured with (null when measured without one, as in tests).
  ImFont* handle = nullptr;
  Vec2 size;
  // 0 for a text that lays out to nothing, else 1.
  int rows = 0;
};

}  // namespace planner::workspace

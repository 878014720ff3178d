#pragma once
// A row of text already laid out in one font.

#include <string>

#include "workspace/native/font_definitions.h"
#include "workspace/native/geometry.h"

struct ImFont;

namespace planner::workspace {

// One row of text cut to fit and measured; the painter draws it as it stands.
struct TextRun {
  std::string text;
  FontChoice font;
  // The toolkit font the row was measured with (null when measured without one, as in tests).
  ImFont* handle = nullptr;
  Vec2 size;
  // 0 for a text that lays out to nothing, else 1.
  int rows = 0;
};

}  // namespace planner::workspace

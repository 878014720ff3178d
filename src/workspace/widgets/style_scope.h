#pragma once
// A change of the style in use for the widgets of one scope, put back when the scope ends.

#include "workspace/native/geometry.h"
#include "workspace/theme/style.h"

namespace planner::workspace {

class UiState;

class StyleScope {
 public:
  explicit StyleScope(UiState& state);
  ~StyleScope();
  StyleScope(const StyleScope&) = delete;
  StyleScope& operator=(const StyleScope&) = delete;

  // The style in use, to change for the scope.
  Style& style() { return style_; }
  // Item spacing and interaction height also reach the toolkit's own widgets.
  void set_item_spacing(Vec2 spacing);
  void set_interact_min_height(float height);

 private:
  Style& style_;
  Style saved_;
};

}  // namespace planner::workspace

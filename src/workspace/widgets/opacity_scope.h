#pragma once
// Widgets drawn fainter than the rest.

namespace planner::workspace {

// Everything painted while the scope lives is drawn at `opacity` (0 to 1) of its alpha, on
// top of any fading already in force (a disabled region).
class OpacityScope {
 public:
  explicit OpacityScope(float opacity);
  ~OpacityScope();
  OpacityScope(const OpacityScope&) = delete;
  OpacityScope& operator=(const OpacityScope&) = delete;
};

}  // namespace planner::workspace

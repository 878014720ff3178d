#pragma once
// Scopes that change how the widgets laid out inside them are placed: the gap between
// items, and an indented block.

#include "workspace/native/geometry.h"

namespace planner::workspace {

// The item spacing (horizontal and vertical) while the scope lives.
class SpacingScope {
 public:
  explicit SpacingScope(Vec2 item_spacing);
  ~SpacingScope();
  SpacingScope(const SpacingScope&) = delete;
  SpacingScope& operator=(const SpacingScope&) = delete;
};

// Widgets start one indent (the toolkit's indent width) further right while the scope lives.
class IndentScope {
 public:
  IndentScope();
  ~IndentScope();
  IndentScope(const IndentScope&) = delete;
  IndentScope& operator=(const IndentScope&) = delete;
};

// The item spacing in force now.
Vec2 current_item_spacing();

}  // namespace planner::workspace

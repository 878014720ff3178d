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

// Scroll areas begun while the scope lives have a thin bar: 6 points wide, its handle at
// least 12 long (the sidebar's list, where a wide bar would crowd the rail).
class ThinScrollBarScope {
 public:
  ThinScrollBarScope();
  ~ThinScrollBarScope();
  ThinScrollBarScope(const ThinScrollBarScope&) = delete;
  ThinScrollBarScope& operator=(const ThinScrollBarScope&) = delete;
};

// The item spacing in force now.
Vec2 current_item_spacing();

}  // namespace planner::workspace

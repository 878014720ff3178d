#pragma once
// Keeping the focused text field in view when the window's height shrinks (an on-screen
// keyboard opening, a window made lower).

namespace planner::workspace {

class GuiContext;
class Ui;

// Remembers the screen's height in the region's memory every frame. On a frame where it is
// smaller than the frame before, and the widget with keyboard focus was laid out this frame
// in the region's layer but lies not wholly inside the region's clip rectangle, scrolls the
// region the least that shows it and asks to lay the frame out again ("reveal focused
// input above the keyboard"). Call it once a frame after the region's content.
void reveal_focused_input(Ui& ui, GuiContext& context);

}  // namespace planner::workspace

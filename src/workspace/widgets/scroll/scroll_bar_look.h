#pragma once
// How scroll bars show: they fade in when the pointer comes over their area and grow opaque
// while their handle is held. The toolkit's own bars take room beside the content (the
// solid bar); the floating bar is ours, drawn over the content's bottom edge.

#include <cstdint>
#include <optional>
#include <string_view>

#include "workspace/native/geometry.h"
#include "workspace/theme/style.h"

namespace planner::workspace {

class Ui;

// Dormant: the pointer is not over the area; active: it is; interacting: the handle is held.
enum class ScrollBarState : std::uint8_t { Dormant, Active, Interacting };

struct ScrollBarOpacities {
  float dormant = 0;
  float active = 0;
  float interacting = 0;

  float at(ScrollBarState state) const;
  bool operator==(const ScrollBarOpacities&) const = default;
};

struct ScrollBarLook {
  // The bar's width (the floating bar's when the pointer is on it).
  float width = 6;
  float min_handle = 12;
  ScrollBarOpacities track{0, 0.4f, 0.7f};
  ScrollBarOpacities handle{0, 0.6f, 1.0f};
  // Track and handle in the widgets' foreground colours instead of their fills.
  bool foreground = false;
};

// The solid bars of the hour grid and the sidebar's list.
ScrollBarLook solid_scroll_bar_look();

// The colours of a bar: its track's, and its handle's at rest, under the pointer and held.
struct ScrollBarColours {
  Color track;
  Color handle;
  Color handle_hovered;
  Color handle_held;
  bool operator==(const ScrollBarColours&) const = default;
};
ScrollBarColours scroll_bar_colours(const ScrollBarLook& look, const Visuals& visuals, ScrollBarState state);

// The look of the toolkit's bars of the scroll area `name` that the next child region begun
// in the current region opens, while the scope lives (its state read from the last frame).
class SolidScrollBarScope {
 public:
  SolidScrollBarScope(Ui& ui, std::string_view name, const ScrollBarLook& look = solid_scroll_bar_look());
  ~SolidScrollBarScope();
  SolidScrollBarScope(const SolidScrollBarScope&) = delete;
  SolidScrollBarScope& operator=(const SolidScrollBarScope&) = delete;
};

// Where a floating horizontal bar goes over a view of `view` whose content is `content` wide
// and scrolled by `scroll`: along the view's bottom edge, `width` high (the floating width at
// rest, the full width with the pointer on it). None when the content fits.
struct FloatingBarPlace {
  Rect track;
  Rect handle;
  bool operator==(const FloatingBarPlace&) const = default;
};
std::optional<FloatingBarPlace> floating_bar_place(const Rect& view, float content, float scroll, float width,
                                                   float min_handle);

struct FloatingBarLook {
  ScrollBarLook bar;
  // The width at rest; `bar.width` is the width with the pointer on the bar.
  float rest_width = 7;
};

// A horizontal bar over the bottom edge of the current scroll area, taking no room. Made
// right after the area begins, so that it takes the pointer before the content's widgets;
// paint() draws it over the content just before the area ends.
class FloatingScrollBar {
 public:
  FloatingScrollBar(Ui& ui, const FloatingBarLook& look);
  void paint();

 private:
  Ui& ui_;
  FloatingBarLook look_;
  std::optional<FloatingBarPlace> place_;
  ScrollBarState state_ = ScrollBarState::Dormant;
  bool handle_hovered_ = false;
};

}  // namespace planner::workspace

/*
 * Turns a bar look, the theme colours and the pointer's state into scroll bar colours and
 * geometry, then hands them to the toolkit or paints them. Both kinds of bar get their colours
 * from scroll_bar_colours: the solid scope pushes them as toolkit style, while the floating bar
 * keeps its state until paint(). The floating bar's constructor reads input and settles the place,
 * and paint() only draws that result. Both work on the current window, so the scope must be built
 * in the parent region and the floating bar inside the area itself.
 */
#include "workspace/widgets/scroll/scroll_bar_look.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "workspace/native/painter_imgui.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

Color faded(Color color, float opacity) {
  const float alpha = static_cast<float>(color.a) * std::clamp(opacity, 0.0f, 1.0f);
  return with_alpha(color, static_cast<std::uint8_t>(std::lround(alpha)));
}

// Without `foreground` the state changes only the track's opacity, never its colour.
Color track_colour(const ScrollBarLook& look, const Visuals& visuals, ScrollBarState state) {
  if (!look.foreground) return visuals.extreme_background;
  switch (state) {
    case ScrollBarState::Interacting:
      return visuals.active.foreground.color;
    case ScrollBarState::Active:
      return visuals.hovered.foreground.color;
    case ScrollBarState::Dormant:
      break;
  }
  return visuals.inactive.foreground.color;
}

Color handle_colour(const ScrollBarLook& look, const WidgetVisuals& widget) {
  return look.foreground ? widget.foreground.color : widget.fill;
}

// The window that BeginChild(name) in the current window opens, as it was last frame.
ImGuiWindow* child_window(std::string_view name) {
  // Rebuilds the title the toolkit gives a child window: parent name, id text and the id in eight
  // hex digits. It must match that format exactly, and the id must come from the same id stack
  // BeginChild will use, or the lookup finds nothing.
  ImGuiWindow* parent = ImGui::GetCurrentWindow();
  const std::string id_text(name);
  const ImGuiID id = parent->GetID(id_text.c_str());
  char title[256];
  ImFormatString(title, sizeof title, "%s/%s_%08X", parent->Name, id_text.c_str(), id);
  return ImGui::FindWindowByName(title);
}

ScrollBarState child_state(const ImGuiWindow* child) {
  // The area has no window until it has been opened once, so its first frame counts as dormant.
  if (child == nullptr) return ScrollBarState::Dormant;
  const ImGuiContext& g = *GImGui;
  const ImGuiID active = g.ActiveId;
  // An active id of 0 means that nothing is held, so it is ruled out before comparing with the two
  // bars' ids.
  if (active != 0 && (active == ImGui::GetWindowScrollbarID(const_cast<ImGuiWindow*>(child), ImGuiAxis_X) ||
                      active == ImGui::GetWindowScrollbarID(const_cast<ImGuiWindow*>(child), ImGuiAxis_Y)))
    return ScrollBarState::Interacting;
  // The area itself or a region nested in it counts as hovered; popups opened from it do not.
  const bool over =
      g.HoveredWindow != nullptr && ImGui::IsWindowChildOf(g.HoveredWindow, const_cast<ImGuiWindow*>(child), false);
  return over ? ScrollBarState::Active : ScrollBarState::Dormant;
}

}  // namespace

float ScrollBarOpacities::at(ScrollBarState state) const {
  switch (state) {
    case ScrollBarState::Active:
      return active;
    case ScrollBarState::Interacting:
      return interacting;
    case ScrollBarState::Dormant:
      break;
  }
  return dormant;
}

ScrollBarLook solid_scroll_bar_look() { return ScrollBarLook{}; }

ScrollBarColours scroll_bar_colours(const ScrollBarLook& look, const Visuals& visuals, ScrollBarState state) {
  // The handle under the pointer means the pointer is over the area: at least active.
  const ScrollBarState hovered = state == ScrollBarState::Dormant ? ScrollBarState::Active : state;
  // The toolkit picks between the three handle colours itself, so each must already carry its
  // opacity. With the default look a dormant handle is at 0, yet its hovered colour is at 0.6 and
  // its held colour at 1.
  return {faded(track_colour(look, visuals, state), look.track.at(state)),
          faded(handle_colour(look, visuals.inactive), look.handle.at(state)),
          faded(handle_colour(look, visuals.hovered), look.handle.at(hovered)),
          faded(handle_colour(look, visuals.active), look.handle.at(ScrollBarState::Interacting))};
}

SolidScrollBarScope::SolidScrollBarScope(Ui& ui, std::string_view name, const ScrollBarLook& look) {
  const ScrollBarColours colours = scroll_bar_colours(look, ui.style().visuals, child_state(child_window(name)));
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, look.width);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, look.min_handle);
  ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, toolkit_color4(colours.track));
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, toolkit_color4(colours.handle));
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabHovered, toolkit_color4(colours.handle_hovered));
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabActive, toolkit_color4(colours.handle_held));
}

SolidScrollBarScope::~SolidScrollBarScope() {
  // These counts must match the constructor's pushes, four colours and two variables, or the
  // toolkit's style stacks go out of balance.
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(2);
}

std::optional<FloatingBarPlace> floating_bar_place(const Rect& view, float content, float scroll, float width,
                                                   float min_handle) {
  const float length = view.width();
  // Also keeps `content - length` above zero for the division below.
  if (length <= 0 || content <= length) return std::nullopt;
  const Rect track{{view.min.x, view.max.y - width}, view.max};
  // The handle is to the track as the view is to the content: a view of 400 over 800 gives 200.
  // Over 400000 it would be 0.4, so `min_handle` lifts it to 12; the outer min keeps it inside a
  // view shorter than that.
  const float handle_length = std::min(std::max(length * length / content, min_handle), length);
  const float travel = length - handle_length;
  // With 400 of 400 scrolled the offset is the whole travel; a scroll beyond the range stays at
  // the end.
  const float offset = std::clamp(scroll / (content - length), 0.0f, 1.0f) * travel;
  const Rect handle{{track.min.x + offset, track.min.y}, {track.min.x + offset + handle_length, track.max.y}};
  return FloatingBarPlace{track, handle};
}

FloatingScrollBar::FloatingScrollBar(Ui& ui, const FloatingBarLook& look) : ui_(ui), look_(look) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const Rect view{{window->InnerRect.Min.x, window->InnerRect.Min.y},
                  {window->InnerRect.Max.x, window->InnerRect.Max.y}};
  // The content's width and the scroll range as the toolkit measured them last frame.
  const float content = window->ContentSize.x + window->WindowPadding.x * 2;
  // Placed at the full width whatever is drawn, so the zone that takes the pointer does not change
  // as the bar thickens or thins.
  const std::optional<FloatingBarPlace> widest =
      floating_bar_place(view, content, window->Scroll.x, look.bar.width, look.bar.min_handle);
  // `place_` stays empty here, which makes paint() do nothing.
  if (!widest) return;
  const ImGuiID id = window->GetID("floating-scroll-bar");
  // The zone is never submitted as an ordinary item, so its id is kept alive by hand; otherwise
  // the toolkit would drop a drag in progress.
  ImGui::KeepAliveID(id);
  const ImRect zone(widest->track.min.x, widest->track.min.y, widest->track.max.x, widest->track.max.y);
  bool hovered = false;
  bool held = false;
  const bool pressed = ImGui::ButtonBehavior(zone, id, &hovered, &held, ImGuiButtonFlags_NoNavFocus);
  ImGuiStorage* memory = ImGui::GetStateStorage();
  const ImGuiID grab_key = window->GetID("floating-scroll-bar-grab");
  const float mouse = ImGui::GetIO().MousePos.x;
  const float handle_length = widest->handle.width();
  // ButtonBehavior by default reports a press on release, so the start of a drag is recognised by
  // being held in the frame of the click.
  if (pressed || (held && ImGui::IsMouseClicked(ImGuiMouseButton_Left))) {
    // A press on the handle keeps the point it took hold of; on the track the handle jumps
    // there, centred on the pointer.
    const bool on_handle = mouse >= widest->handle.min.x && mouse < widest->handle.max.x;
    // Kept in the window's storage because a drag outlasts this object, which is made anew for
    // each frame. With a handle from 100 to 300, a press at 150 stores 50; a press at 400 stores
    // 100.
    memory->SetFloat(grab_key, on_handle ? mouse - widest->handle.min.x : handle_length / 2);
  }
  if (held) {
    const float travel = view.width() - handle_length;
    const float grab = memory->GetFloat(grab_key, handle_length / 2);
    // In a view starting at 100 with a travel of 200, the mouse at 250 and a grab of 50 give 0.5,
    // half the scroll range. A handle that fills the view has no travel and stays at 0.
    const float fraction = travel > 0 ? std::clamp((mouse - grab - view.min.x) / travel, 0.0f, 1.0f) : 0.0f;
    // This sets a target that the toolkit applies when the window next begins, so the place
    // computed below still matches the content laid out this frame.
    ImGui::SetScrollX(window, fraction * window->ScrollMax.x);
  }
  const bool over_area =
      ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
      view.contains(ui.pointer());
  state_ = held ? ScrollBarState::Interacting : over_area ? ScrollBarState::Active : ScrollBarState::Dormant;
  // Only x is compared, since `hovered` already covers the height of the zone.
  handle_hovered_ = hovered && !held && ui.pointer().x >= widest->handle.min.x && ui.pointer().x < widest->handle.max.x;
  // The second placement is the one drawn: thin at rest, full width while hovered or held.
  place_ = floating_bar_place(view, content, window->Scroll.x, hovered || held ? look.bar.width : look.rest_width,
                              look.bar.min_handle);
}

void FloatingScrollBar::paint() {
  if (!place_) return;
  const ScrollBarColours colours = scroll_bar_colours(look_.bar, ui_.style().visuals, state_);
  const Color handle = state_ == ScrollBarState::Interacting ? colours.handle_held
                       : handle_hovered_                     ? colours.handle_hovered
                                                             : colours.handle;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const Rect whole{{window->Rect().Min.x, window->Rect().Min.y}, {window->Rect().Max.x, window->Rect().Max.y}};
  ClipScope clip(ui_.painter(), whole);
  // Track and handle are equally high, so half that height rounds the ends of both.
  const float radius = place_->track.height() / 2;
  ui_.painter().filled_rect(place_->track, radius, colours.track);
  ui_.painter().filled_rect(place_->handle, radius, handle);
}

}  // namespace planner::workspace

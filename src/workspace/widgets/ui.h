#pragma once
// A layout region of the toolkit's current window, as the program's widgets see it:
// allocation with automatic identifiers, interaction state, painting, text layout and the
// window's widget state.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/native/painter.h"
#include "workspace/native/painter_imgui.h"
#include "workspace/widgets/accessibility.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace {

enum class Sense : unsigned char {
  Hover,  // hover only: not clickable, not focusable
  Click,  // clickable and able to take keyboard focus
  // Clickable by the pointer only, never focused: a backdrop or a frame catching clicks.
  PointerClick,
};

class Ui {
 public:
  // The region is the toolkit's current window.
  explicit Ui(UiState& state);
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  UiState& state() const { return *state_; }
  const Style& style() const { return state_->styles.current(); }
  Painter& painter() { return painter_; }

  // Whether widgets laid out now take input (false inside a disabled scope).
  bool enabled() const;

  // The identifier of the region, under which its widgets are numbered.
  WidgetId id() const;
  // The next widget identifier of this region, by call order.
  WidgetId next_id();
  // An identifier derived from another and a text ("popup").
  static WidgetId derived_id(WidgetId base, std::string_view salt);

  // Places a widget of the size at the layout cursor and reports its interaction.
  Response allocate(Vec2 size, Sense sense);
  // The same for a rectangle chosen by the caller (it does not move the cursor).
  Response interact(const Rect& rect, WidgetId id, Sense sense);

  // Records the widget in this frame's accessibility registry, its label cut to what an entry holds.
  void report(const Response& response, AccessRole role, std::string_view label, bool selected = false);

  TextMetrics metrics(FontChoice font) const;
  TextRun layout(std::string_view text, FontChoice font, float max_width, TextBreak cut) const;

  // The cursor where the next widget goes, and the room left to the right of it.
  Vec2 cursor() const;
  float available_width() const;
  // The room left below the cursor.
  float available_height() const;
  // Makes the region at least this wide, counted from where its rows start, without moving
  // the cursor.
  void set_min_width(float width);
  // The whole display.
  Rect screen() const;

  // This frame's pointer and its primary press (if the button went down this frame).
  Vec2 pointer() const;
  bool primary_pressed() const;
  // Where this frame's primary click went down, when the button came up in this frame close
  // to there (no drag between); none otherwise.
  std::optional<Vec2> primary_click() const;
  // Whether this frame's primary click went down and came up outside every one of the
  // rectangles.
  bool clicked_outside(std::initializer_list<Rect> rects) const;
  bool escape_pressed() const;

 private:
  UiState* state_;
  ImGuiPainter backend_;
  Painter painter_;
};

}  // namespace planner::workspace

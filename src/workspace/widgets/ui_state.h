#pragma once
// What the widgets of one window keep from frame to frame: the style records, the one open
// popup, remembered tooltip sizes, and this frame's widget identifiers and accessibility.

#include <functional>
#include <optional>
#include <unordered_map>

#include "workspace/native/geometry.h"
#include "workspace/native/painter.h"
#include "workspace/native/text_run.h"
#include "workspace/theme/style.h"
#include "workspace/widgets/accessibility.h"
#include "workspace/widgets/focus_order.h"
#include "workspace/widgets/layers/modal_stack.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/section_motion.h"
#include "workspace/widgets/task_json_view.h"
#include "workspace/widgets/text/carried_text.h"
#include "workspace/widgets/text/multi_line_fields.h"
#include "workspace/widgets/text/wrapped_rows.h"

namespace planner::workspace {

class UiState {
 public:
  ThemeStyles styles;
  AccessibilityRegistry accessibility;
  // The window's one open popup (an anchored popup or a drop-down list); 0 when none is open.
  WidgetId open_popup = 0;
  // Where the open popup was asked for, when it opens at the pointer (a context menu).
  Vec2 open_popup_anchor;
  // Whether a popup was open as this frame began: an Escape pressed in this frame closes it
  // and is meant for nothing else, whichever is drawn first.
  bool popup_open_at_frame_start = false;
  // The modals drawn this frame and the frame before, for the top modal.
  ModalStack modals;
  // The widget asked to take keyboard focus when it is next drawn (0: none; keyboard_focus.h).
  WidgetId focus_request = 0;
  // The widgets able to take keyboard focus, in layout order, for Tab and Shift+Tab.
  FocusOrder focus_order;
  // The baked toolkit font of a family and size; null gives the toolkit's current font.
  std::function<ImFont*(FontChoice)> fonts;
  // Tests paint into a recording instead of the toolkit's draw lists.
  PainterBackend* painter_override = nullptr;
  // The rows of the long texts wrapped labels show.
  WrappedRowsCache wrapped_rows;
  // The text of the task copy a confirmed-version area shows.
  KeptTaskJson task_json;
  // The multi-line fields' rows, and the caret of the one being edited.
  MultiLineFields multi_line_fields;
  // The text field being edited whose text stands in the toolkit's field in a carried form
  // (carried_text.h), and that form: its stand-ins must stay the same while it is edited.
  WidgetId carried_field = 0;
  std::optional<CarriedText> carried_text;

  // Starts a frame: identifiers count from the start again, the registry is emptied, the
  // open popup noted and the focus order begun again.
  void begin_frame();

  // The next automatic identifier under a parent, by call order within this frame.
  WidgetId next_id(WidgetId parent);

  // The size a tooltip of the widget had when last shown (64 by 32 before it was shown).
  Vec2 tooltip_size(WidgetId widget) const;
  void remember_tooltip(WidgetId widget, Rect placed);
  // Where this frame's tooltip was placed, if one showed.
  std::optional<Rect> shown_tooltip() const { return shown_tooltip_; }

  // The rectangle a popup had when last drawn (for its shadow).
  std::optional<Rect> popup_rect(WidgetId popup) const;
  // The size a popup's content asked for when last drawn, by which it is placed next.
  std::optional<Vec2> popup_size(WidgetId popup) const;
  void remember_popup(WidgetId popup, Rect rect, Vec2 asked);

  // A flag kept under an identifier for the life of the window (a section's open state);
  // false until it is first set.
  bool flag(WidgetId key) const;
  void set_flag(WidgetId key, bool value) { flags_[key] = value; }

  // How a foldable section opens and closes, kept under its header's identifier.
  SectionMotion& section_motion(WidgetId header) { return sections_[header]; }
  // A widget that moves on its own (a section opening) asks for the next frame; the frame
  // passes that on to the window after its update.
  void request_frame() { frame_requested_ = true; }
  bool frame_requested() const { return frame_requested_; }

 private:
  std::unordered_map<WidgetId, std::uint32_t> counters_;
  std::unordered_map<WidgetId, Vec2> tooltip_sizes_;
  std::optional<Rect> shown_tooltip_;
  struct ShownPopup {
    Rect rect;
    Vec2 asked;
  };
  std::unordered_map<WidgetId, ShownPopup> popups_;
  std::unordered_map<WidgetId, bool> flags_;
  std::unordered_map<WidgetId, SectionMotion> sections_;
  bool frame_requested_ = false;
};

}  // namespace planner::workspace

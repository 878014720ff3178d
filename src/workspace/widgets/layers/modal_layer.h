#pragma once
// Modals: a dialog drawn above everything over a dimmed screen, capturing the pointer. Each
// frame it is open, the caller shows it; it never closes itself (see dialog_modal.h).

#include <functional>
#include <optional>
#include <type_traits>

#include "workspace/native/painter.h"
#include "workspace/theme/style.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class GuiContext;
class Ui;
class UiState;

// The box around a modal's content.
struct ModalFrame {
  Color fill = kTransparent;
  Stroke stroke;
  Shadow shadow;
  float inner_margin = 0;
  float radius = 0;
  float outer_margin = 0;

  bool operator==(const ModalFrame&) const = default;
};

struct ModalSettings {
  WidgetId id = 0;
  // Painted over the whole screen behind the frame.
  Color backdrop = kTransparent;
  // None: the style's popup frame (menu margin and radius, popup shadow, window fill and
  // stroke).
  std::optional<ModalFrame> frame;
  // Where the modal's area lies; none: centred on the screen, as large as its content.
  std::optional<Rect> area;
  // The content's exact size; none: as large as it lays out.
  std::optional<Vec2> content_size;

  bool operator==(const ModalSettings&) const = default;
};

// What decides whether a modal closes, from one frame.
struct ModalCloseSignals {
  bool backdrop_clicked = false;
  bool escape = false;
  bool topmost = false;
  bool popup_open = false;
};

struct ModalResponse {
  // The frame: clicks and drags on the dialog itself land here, never on the backdrop.
  Response area;
  // The dimmed screen outside the frame.
  Response backdrop;
  // Drawn last in the frame before (or just opened).
  bool topmost = false;
  // An anchored popup or a drop-down list was open when the modal began.
  bool any_popup_open = false;
  // Escape was pressed this frame (from the window's key events; not consumed).
  bool escape_pressed = false;

  ModalCloseSignals signals() const { return {backdrop.clicked, escape_pressed, topmost, any_popup_open}; }
};

template <typename T>
struct ModalResult : ModalResponse {
  T inner{};
};

// The style's popup frame.
ModalFrame popup_frame(const Style& style);

// Shows the modal for this frame: the backdrop with its click sensor over the whole screen,
// then the frame window in front of it with its hand-drawn shadow and the content (called
// once) inside. Modals shown later in a frame lie above earlier ones.
ModalResponse show_modal_frame(GuiContext& context, UiState& state, const ModalSettings& settings,
                               const std::function<void(Ui&)>& content);

// show_modal_frame with the content's own result.
template <typename Content>
auto show_modal(GuiContext& context, UiState& state, const ModalSettings& settings, Content&& content) {
  using Inner = std::invoke_result_t<Content&, Ui&>;
  if constexpr (std::is_void_v<Inner>) {
    return show_modal_frame(context, state, settings, content);
  } else {
    ModalResult<Inner> result;
    static_cast<ModalResponse&>(result) =
        show_modal_frame(context, state, settings, [&](Ui& ui) { result.inner = content(ui); });
    return result;
  }
}

}  // namespace planner::workspace

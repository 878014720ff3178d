#pragma once
// The dialogs' modals: their settings, the title row every dialog begins with, and when
// each modal closes.

#include <cstdint>
#include <string_view>

#include "workspace/widgets/layers/modal_layer.h"

namespace planner::workspace {

class Ui;
class UiState;

// The window's modals, in the order the frame draws them.
enum class ModalKind : std::uint8_t {
  MenuSheet,
  TaskEditor,
  NameDialog,
  PurgeConfirmation,
  RestoreConfirmation,
  TaskSearch,
};

inline constexpr std::uint8_t kThemedBackdropAlphaDark = 92;
inline constexpr std::uint8_t kThemedBackdropAlphaLight = 52;

// A dialog's modal for this frame under the identifier text ("task-editor", "entity-editor",
// "confirm-purge", "confirm-restore", "planner-task-search"): centred, in the style's window
// fill, stroke and shadow with margin 20 and radius 10, over black at alpha 92 while the
// palette is dark and 52 while it is light. Read every frame, so a theme change shows on
// the next one.
ModalSettings themed_modal(const UiState& state, std::string_view name);

// The modal response's own closing rule: the backdrop was clicked, or this is the top modal,
// no popup is open and Escape was pressed.
bool modal_should_close(const ModalCloseSignals& signals);
inline bool modal_should_close(const ModalResponse& response) { return modal_should_close(response.signals()); }

// Whether a modal closes by this frame's backdrop click and Escape: the menu sheet and the task
// search by modal_should_close; the task editor on Escape while no popup is open; the name
// dialog and the two confirmations on Escape. No dialog but those two closes on a backdrop
// click. (Close buttons, Cancel and confirmed saves are each dialog's own.)
bool modal_closes(ModalKind modal, const ModalCloseSignals& signals);

// The close button of a dialog's title row: icon `Close`, tooltip "Close" / "Закрыть", as
// large as the style's interaction height but at least 30. True in the frame it is clicked.
bool dialog_close_button(Ui& ui);

// The first row of a themed dialog, the available width by the interaction height: the title
// as strong text of 18 points at the left, the close button at the right. Returns whether the
// close button was clicked.
bool dialog_title_row(Ui& ui, std::string_view title);

}  // namespace planner::workspace

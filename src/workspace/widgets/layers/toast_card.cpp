/*
 * Draws a notice card in a toolkit window of its own and returns a hover response for the card's
 * rectangle. The toolkit window has no background, border or padding; the fill, stroke and margin
 * come from the frame drawn inside it, and the window sizes itself to that frame.
 */
#include "workspace/widgets/layers/toast_card.h"

#include <imgui.h>

#include <string>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

Response show_toast_card(UiState& state, const CardArea& area, const std::function<void(Ui&)>& content) {
  const Palette palette = read_palette();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // The pivot makes this point the card's bottom centre, so taller content grows upward. On a
  // display 600 high with a raise of 68, the bottom edge sits at 532.
  ImGui::SetNextWindowPos({display.x / 2, display.y - area.raise}, ImGuiCond_Always, {0.5f, 1.0f});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  // The name is the window's identity, so cards shown together need different names.
  const std::string name = "##card-" + std::string(area.name);
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysAutoResize |
                   ImGuiWindowFlags_NoFocusOnAppearing);
  // `Begin` has taken the values by now; popping them here keeps them from windows opened by the
  // content.
  ImGui::PopStyleVar(3);
  Response card;
  {
    // The inner block ends the `Ui` before `End` closes the window it draws in.
    Ui ui(state);
    const FrameStyle frame{palette.surface, Stroke{1, palette.border}, 10, Margin::same(14), Shadow{}};
    const Rect rect = framed(ui, frame, content);
    // The card's rectangle is known only once the content has been laid out.
    card = ui.interact(rect, Ui::derived_id(ui.id(), "card"), Sense::Hover);
  }
  ImGui::End();
  return card;
}

}  // namespace planner::workspace

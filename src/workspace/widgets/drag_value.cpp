/*
 * Edits a whole number in the toolkit's drag field through a local copy, and writes the caller's
 * value only when the edit arrives at a different number. Each call also records the field for
 * accessibility, with the number as it stands after this frame's edit.
 */
#include "workspace/widgets/drag_value.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "workspace/widgets/text/caret.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

bool drag_value(Ui& ui, std::uint32_t& value, const DragValueOptions& options) {
  const Style& style = ui.style();
  const FontChoice font = style.font(TextStyle::Body);
  // Measured from the upper bound, not the current value, so the field keeps its width while the
  // number gains or loses digits.
  const float widest = ui.metrics(font).width(std::to_string(options.max));
  const float width = options.width > 0 ? options.width : widest + 2 * style.spacing.button_padding.x + 8;
  const std::string label = "##" + std::string(options.id);
  ImGui::SetNextItemWidth(width);
  std::uint32_t edited = value;
  // A value being typed into it is one of the toolkit's text fields, with its caret.
  const bool moved = with_styled_caret(ui, [&] {
    return ImGui::DragScalar(label.c_str(), ImGuiDataType_U32, &edited, options.speed, &options.min, &options.max, "%u",
                             ImGuiSliderFlags_AlwaysClamp);
  });
  // The rectangle and the ID are those of the last item, so both are read before another item is
  // submitted.
  const Rect rect{{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
                  {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}};
  ui.state().accessibility.add(AccessEntry{ImGui::GetItemID(), AccessRole::TextField, std::string(options.id),
                                           std::to_string(edited), false, rect});
  if (!moved || edited == value) return false;
  // `std::clamp` requires `min` to be no greater than `max`.
  value = std::clamp(edited, options.min, options.max);
  return true;
}

}  // namespace planner::workspace

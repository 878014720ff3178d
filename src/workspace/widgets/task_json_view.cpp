#include "workspace/widgets/task_json_view.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "codecs/json/writer.h"
#include "codecs/plan/task_json.h"
#include "workspace/native/painter_imgui.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/bounded_scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kAreaMaxHeight = 150;
constexpr std::size_t kInitialRoom = 128;

}  // namespace

Status<std::string> serialize_task_pretty(const Task& task, std::string& out) {
  json::Writer writer(out, json::Layout::pretty);
  json::write_value(writer, task);
  return writer.finish();
}

void task_json_view(Ui& ui, const Task& task) {
  std::string text;
  text.reserve(kInitialRoom);
  if (!serialize_task_pretty(task, text).ok()) text.clear();
  const Palette palette = read_palette();
  // Many lines: the toolkit's own text item lays them out in the monospace font.
  ImFont* font = ui.state().fonts ? ui.state().fonts(ui.style().font(TextStyle::Monospace)) : nullptr;
  if (font != nullptr) ImGui::PushFont(font);
  ImGui::PushStyleColor(ImGuiCol_Text, toolkit_color4(palette.text));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  if (font != nullptr) ImGui::PopFont();
  Response label;
  label.id = GImGui->LastItemData.ID;
  ui.report(label, AccessRole::Label, text);
}

void confirmed_version_area(Ui& ui, const Task& confirmed) {
  bounded_scroll_area(ui, "confirmed-version", kAreaMaxHeight, [&](Ui& inner) { task_json_view(inner, confirmed); });
}

}  // namespace planner::workspace

#include "workspace/widgets/task_json_view.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "codecs/json/writer.h"
#include "codecs/plan/task_json.h"
#include "workspace/native/painter_imgui.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/text/shared_text.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kAreaMaxHeight = 150;
constexpr std::size_t kInitialRoom = 128;
// A line shows at most this many code points, then "…": a title of megabytes is one line.
constexpr std::size_t kLineCodePoints = 400;

// The text with each of its lines cut to kLineCodePoints.
std::string with_lines_cut(std::string_view text) {
  std::string shown;
  shown.reserve(std::min(text.size(), kInitialRoom * 16));
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (at > 0) shown += '\n';
    shown += text_start(text.substr(at, end - at), kLineCodePoints, 1);
    at = end + 1;
  }
  return shown;
}

}  // namespace

Status<std::string> serialize_task_pretty(const Task& task, std::string& out) {
  json::Writer writer(out, json::Layout::pretty);
  json::write_value(writer, task);
  return writer.finish();
}

TaskJsonText task_json_text(const Task& task) {
  TaskJsonText text;
  text.json.reserve(kInitialRoom);
  if (!serialize_task_pretty(task, text.json).ok()) text.json.clear();
  text.shown = with_lines_cut(text.json);
  return text;
}

const TaskJsonText& KeptTaskJson::text(const std::shared_ptr<const Task>& task) {
  if (task_ != task.get() || !same_living_owner(owner_, task)) {
    // The text before is let go of first, so that two of a long task are never held at once.
    text_ = {};
    text_ = task_json_text(*task);
    ++written_;
    owner_ = task;
    task_ = task.get();
  }
  return text_;
}

void task_json_view(Ui& ui, const std::shared_ptr<const Task>& task) {
  if (!task) return;
  const TaskJsonText& text = ui.state().task_json.text(task);
  const Palette palette = read_palette();
  // Many lines: the toolkit's own text item lays them out in the monospace font.
  ImFont* font = ui.state().fonts ? ui.state().fonts(ui.style().font(TextStyle::Monospace)) : nullptr;
  if (font != nullptr) ImGui::PushFont(font);
  ImGui::PushStyleColor(ImGuiCol_Text, toolkit_color4(palette.text));
  // The toolkit's own text item draws only the lines in view, but all of each line.
  ImGui::TextUnformatted(text.shown.data(), text.shown.data() + text.shown.size());
  ImGui::PopStyleColor();
  if (font != nullptr) ImGui::PopFont();
  Response label;
  label.id = GImGui->LastItemData.ID;
  ui.report(label, AccessRole::Label, text.json);
}

void confirmed_version_area(Ui& ui, const std::shared_ptr<const Task>& confirmed) {
  bounded_scroll_area(ui, "confirmed-version", kAreaMaxHeight, [&](Ui& inner) { task_json_view(inner, confirmed); });
}

}  // namespace planner::workspace

#include "workspace/widgets/text/text_field.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/text/caret.h"
#include "workspace/widgets/text/carried_text.h"
#include "workspace/widgets/text/clipboard_text.h"
#include "workspace/widgets/text/wrapped_rows.h"
#include "workspace/widgets/text/wrapping_text_editor.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr const char* kFieldLabel = "##text";

// The field's place showing the start of a text too long to edit, and the line that says so.
TextFieldResponse long_text_view(Ui& ui, WidgetId id, const std::string& text, const TextFieldOptions& options,
                                 FontChoice font, float width) {
  const TextMetrics metrics = ui.metrics(font);
  const std::size_t rows = static_cast<std::size_t>(std::max(options.rows, 1));
  const float inner = std::max(width - 2 * options.margin.x, 1.0f);
  const float height =
      std::max(metrics.row_height * static_cast<float>(rows) + 2 * options.margin.y, options.min_height);
  TextFieldResponse r;
  r.response = ui.allocate({width, height}, Sense::Hover);
  r.response.id = id;
  const Palette palette = read_palette();
  const WrappedRows shown = measure_wrapped_rows(text, font, inner, metrics, rows);
  const float top = r.response.rect.center().y - metrics.row_height * static_cast<float>(shown.spans.rows.size()) / 2;
  for (std::size_t i = 0; i < shown.spans.rows.size(); ++i) {
    const bool last_of_cut = shown.spans.cut_short && i + 1 == shown.spans.rows.size();
    ui.painter().text({r.response.rect.min.x + options.margin.x, top + metrics.row_height * static_cast<float>(i)},
                      layout_wrapped_row(text, shown.spans.rows[i], last_of_cut, font, inner, metrics), palette.text);
  }
  (void)wrapped_label(ui, too_long_to_edit_text(text.size()), ui.style().font(TextStyle::Small), palette.text_secondary,
                      width);
  ui.report(r.response, AccessRole::TextField, std::string(options.hint));
  return r;
}

// The field's response once it is laid out, its focus compared with the frame's start, as
// recorded for the window's accessibility.
TextFieldResponse reported(Ui& ui, const Response& response, bool changed, bool had_focus, std::string_view hint) {
  TextFieldResponse r;
  r.response = response;
  r.changed = changed;
  r.focused = focused_text_field() == response.id;
  r.response.focused = r.focused;
  r.gained_focus = r.focused && !had_focus;
  r.lost_focus = had_focus && !r.focused;
  FocusOrder& order = ui.state().focus_order;
  if (response.enabled) order.add(response.id, FocusKind::TextField);
  // Being edited, the field is where Tab goes on from, until another widget takes the focus.
  if (r.focused) {
    order.anchor = response.id;
    order.shown = false;
  }
  ui.report(r.response, AccessRole::TextField, std::string(hint));
  return r;
}

// The widest character the toolkit's fields hold.
constexpr char32_t kWidestCharacter = IM_UNICODE_CODEPOINT_MAX;

// The toolkit's field drawn on a resizable buffer, with a character filter.
using ToolkitField =
    std::function<bool(std::string& buffer, ImGuiInputTextFlags flags, ImGuiInputTextCallback filter, void* data)>;

// Each character typed or pasted into a carried field, as the carried form takes it.
int take_arriving(ImGuiInputTextCallbackData* data) {
  const std::optional<char32_t> taken = static_cast<CarriedText*>(data->UserData)->arriving(data->EventChar);
  if (!taken) return 1;
  data->EventChar = static_cast<ImWchar>(*taken);
  return 0;
}

// The toolkit's clipboard while a carried field is drawn: what the field copies or cuts goes
// to the clipboard as the text it stands for, never as the code points that stand in.
class CarriedClipboard {
 public:
  explicit CarriedClipboard(const CarriedText& carried)
      : carried_(carried),
        io_(ImGui::GetIO()),
        set_(io_.SetClipboardTextFn),
        get_(io_.GetClipboardTextFn),
        data_(io_.ClipboardUserData) {
    io_.SetClipboardTextFn = &CarriedClipboard::set;
    io_.GetClipboardTextFn = &CarriedClipboard::get;
    io_.ClipboardUserData = this;
  }
  ~CarriedClipboard() {
    io_.SetClipboardTextFn = set_;
    io_.GetClipboardTextFn = get_;
    io_.ClipboardUserData = data_;
  }
  CarriedClipboard(const CarriedClipboard&) = delete;
  CarriedClipboard& operator=(const CarriedClipboard&) = delete;

 private:
  static void set(void* self, const char* text) {
    const auto& clipboard = *static_cast<const CarriedClipboard*>(self);
    if (clipboard.set_ == nullptr) return;
    clipboard.set_(clipboard.data_, clipboard_text(clipboard.carried_.restored(text)).c_str());
  }
  static const char* get(void* self) {
    const auto& clipboard = *static_cast<const CarriedClipboard*>(self);
    return clipboard.get_ == nullptr ? nullptr : clipboard.get_(clipboard.data_);
  }

  const CarriedText& carried_;
  ImGuiIO& io_;
  void (*set_)(void*, const char*);
  const char* (*get_)(void*);
  void* data_;
};

// Draws `field` on the text, in the carried form when the toolkit would lose something of
// it: `fresh` is that form when the field was not being edited, and the form stays with the
// field while it is edited. Whether the text changed.
bool edit_whole(UiState& state, WidgetId id, std::string& text, std::optional<CarriedText>& fresh,
                const ToolkitField& field) {
  if (state.carried_field != id && !fresh) return field(text, ImGuiInputTextFlags_None, nullptr, nullptr);
  CarriedText& carried = state.carried_field == id ? *state.carried_text : *fresh;
  // The toolkit's copy was emptied with the text (see text_field).
  if (text.empty()) carried.field().clear();
  bool changed = false;
  {
    const CarriedClipboard clipboard(carried);
    changed = field(carried.field(), ImGuiInputTextFlags_CallbackCharFilter, take_arriving, &carried);
  }
  if (changed) text = carried.restored(carried.field());
  if (focused_text_field() != id) {
    if (state.carried_field == id) {
      state.carried_field = 0;
      state.carried_text.reset();
    }
  } else if (state.carried_field != id) {
    state.carried_field = id;
    state.carried_text = std::move(fresh);
  }
  return changed;
}

}  // namespace

std::string too_long_to_edit_text(std::size_t bytes) {
  return bilingual("Слишком длинный текст для правки здесь: ", "Too long to edit here: ") + std::to_string(bytes) +
         bilingual(" байт. Текст сохранится как есть.", " bytes. The text is kept as it is.");
}

WidgetId text_field_id(std::string_view name) { return ImHashStr(kFieldLabel, 0, ImHashStr(name.data(), name.size())); }

TextFieldResponse text_field(Ui& ui, std::string_view name, std::string& text, const TextFieldOptions& options) {
  const WidgetId id = text_field_id(name);
  const bool had_focus = focused_text_field() == id;
  UiState& state = ui.state();
  const FontChoice font = options.font.value_or(ui.style().font(TextStyle::Body));
  // A field being edited stays a field whatever its length, so that typing is never cut off.
  if (options.shown_when_longer_than && text.size() > *options.shown_when_longer_than && !had_focus) {
    if (state.focus_request == id) state.focus_request = 0;
    return long_text_view(ui, id, text, options, font, options.width < 0 ? ui.available_width() : options.width);
  }
  // Several rows: the field that wraps its text, with its own caret and focus handling.
  if (options.rows > 1) {
    const WrappingFieldOutcome field =
        wrapping_text_field(ui, id, text, options, font, options.width < 0 ? ui.available_width() : options.width);
    return reported(ui, field.response, field.changed, had_focus, options.hint);
  }
  // A carried form kept for a field no longer being edited is let go.
  if (state.carried_field != 0 && state.carried_field != focused_text_field()) {
    state.carried_field = 0;
    state.carried_text.reset();
  }
  // A field that starts being edited on a text the toolkit would not keep whole gets it in
  // a carried form; a field already being edited keeps the toolkit's copy it has.
  std::optional<CarriedText> fresh;
  if (state.carried_field != id && !had_focus && CarriedText::needed(text, kWidestCharacter)) {
    fresh.emplace(text, kWidestCharacter);
    if (!fresh->ok()) {
      if (state.focus_request == id) state.focus_request = 0;
      return long_text_view(ui, id, text, options, font, options.width < 0 ? ui.available_width() : options.width);
    }
  }
  if (state.focus_request == id) {
    ImGui::SetKeyboardFocusHere();
    state.focus_request = 0;
  }
  ImFont* handle = state.fonts ? state.fonts(font) : nullptr;
  if (handle != nullptr) ImGui::PushFont(handle);
  // A one-line field grows to its least height by its top and bottom margins.
  const float margin_y = std::max(options.margin.y, (options.min_height - ImGui::GetFontSize()) / 2);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {options.margin.x, margin_y});
  int colours = 0;
  if (!options.frame) {
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(0, 0, 0, 0));
    colours = 3;
  }
  const float width = options.width < 0 ? ui.available_width() : options.width;
  const Vec2 start = ui.cursor();
  ImGui::PushOverrideID(ImHashStr(name.data(), name.size()));
  // An active field edits its own copy of the text and writes it back on the next keystroke:
  // text the caller emptied meanwhile (a quick add confirmed late) empties that copy too.
  if (ImGuiInputTextState* active = ImGui::GetInputTextState(id); active != nullptr && text.empty())
    active->ClearText();
  ImGui::SetNextItemWidth(width);
  const std::string hint(options.hint);
  const bool changed =
      edit_whole(state, id, text, fresh, [&](std::string& buffer, auto flags, auto filter, void* data) {
        return with_styled_caret(
            ui, [&] { return ImGui::InputTextWithHint(kFieldLabel, hint.c_str(), &buffer, flags, filter, data); });
      });
  ImGui::PopID();
  ImGui::PopStyleColor(colours);
  ImGui::PopStyleVar(options.frame ? 1 : 2);
  if (handle != nullptr) ImGui::PopFont();

  Response response;
  response.rect = Rect{start, {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}};
  response.id = id;
  response.enabled = ui.enabled();
  response.hovered = ImGui::IsItemHovered();
  response.pointer_over = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled);
  TextFieldResponse r = reported(ui, response, changed, had_focus, options.hint);
  r.submitted = r.lost_focus && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                                 ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false));
  return r;
}

}  // namespace planner::workspace

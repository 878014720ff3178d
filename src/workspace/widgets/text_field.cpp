/*
 * Paints a text field's box, outline and hint itself and lets ImGui handle the keys, caret and
 * selection, editing the caller's string in place. Each frame text_field settles the field's
 * identifier, measures and paints it, takes up a pending focus request, runs the input, then
 * compares the focus with the last frame's to report an end of editing. What must outlast a frame
 * is kept in the current window's storage, under keys hashed from that identifier. The lookup and
 * focus helpers work only because they arrive at the same identifier.
 */
#include "workspace/widgets/text_field.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr const char* kFieldLabel = "##text";

ImVec4 im_color(Color c) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
          static_cast<float>(c.a) / 255.0f};
}

struct CallbackState {
  std::string* text = nullptr;
  // The caret goes to the end once (a field focused from code keeps what it holds).
  bool caret_to_end = false;
};

int on_text_callback(ImGuiInputTextCallbackData* data) {
  auto* state = static_cast<CallbackState*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    // BufTextLen is the length the toolkit needs. Resizing may move the string's storage, so Buf
    // has to be pointed at it again, or the toolkit would go on writing to the old memory.
    state->text->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = state->text->data();
  } else if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways && state->caret_to_end) {
    data->CursorPos = data->BufTextLen;
    // The selection is collapsed onto the caret, since the next typed character would replace
    // whatever stayed selected.
    data->SelectionStart = data->SelectionEnd = data->BufTextLen;
    state->caret_to_end = false;
  }
  return 0;
}

// The field's memory in its region: editing at the end of its last frame, caret owed.
ImGuiID memory_key(ImGuiID field, const char* what) { return ImHashStr(what, 0, field); }

}  // namespace

// Repeats the hashing text_field does for a named field: region and id give the base, and the
// label is hashed onto it. The two must change together. A field with an empty id takes its base
// from next_id instead.
WidgetId text_field_id(const Ui& ui, std::string_view id) {
  return ImHashStr(kFieldLabel, 0, Ui::derived_id(ui.id(), id));
}

// ActiveId is 0 while no widget is active, so without the first test an identifier of 0 would
// count as focused.
bool text_field_has_focus(WidgetId field) { return field != 0 && GImGui->ActiveId == field; }

// The flag goes into the current window's storage, so the call must be made with the same window
// current as when the field is laid out. text_field clears it on taking it, so one call asks once.
void focus_text_field_later(const Ui& ui, std::string_view id) {
  ImGui::GetCurrentWindow()->StateStorage.SetBool(memory_key(text_field_id(ui, id), "focus-request"), true);
}

// The identifiers are compared so that only text editing ends; another kind of active widget, such
// as a slider being dragged, is left alone.
void release_keyboard_focus() {
  ImGuiContext& g = *GImGui;
  if (g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId) ImGui::ClearActiveID();
}

TextFieldResponse text_field(Ui& ui, std::string& text, const TextFieldSpec& spec) {
  ImGuiContext& g = *GImGui;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const Style& style = ui.style();
  const Palette palette = read_palette();
  const FontSpec font = spec.font.value_or(style.font(TextStyle::Body));
  ImFont* handle = ui.state().fonts ? ui.state().fonts(font) : nullptr;
  const bool multiline = spec.rows > 1;

  const WidgetId base = spec.id.empty() ? ui.next_id() : Ui::derived_id(ui.id(), spec.id);
  const ImGuiID field = ImHashStr(kFieldLabel, 0, base);
  ImGuiStorage& memory = window->StateStorage;
  const bool was_editing = memory.GetBool(memory_key(field, "editing"), false);

  const float width = spec.width > 0 ? spec.width : std::max(ui.available_width(), 1.0f);
  const float content_height = font.size * static_cast<float>(std::max(spec.rows, 1));
  // A single-line field is as high as the other interactive widgets, at least.
  const float least = multiline ? spec.min_height : std::max(spec.min_height, style.spacing.interact_min_height);
  // Three rows of a 14 point font with margins of 6 above and below need 42 + 12 = 54, unless the
  // least height is greater.
  const float height = std::max(content_height + spec.margin.top + spec.margin.bottom, least);
  const Rect rect = Rect::from_min_size(ui.cursor(), {width, height});

  // The frame is ours (the style's look of a text field); the toolkit edits the text inside.
  const bool hovered_before = ImGui::IsMouseHoveringRect({rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}) &&
                              ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  // Editing wins over hovering, and a disabled field does not take the hovered outline.
  Stroke stroke = style.visuals.inactive.outline;
  if (g.ActiveId == field)
    stroke = style.visuals.selection_stroke;
  else if (hovered_before && ui.enabled())
    stroke = style.visuals.hovered.outline;
  const float radius = style.visuals.inactive.radius;
  Painter& painter = ui.painter();
  if (spec.framed) {
    painter.filled_rect(rect, radius, style.visuals.extreme_background);
    if (stroke.visible()) painter.rect(rect.shrink(stroke.width / 2), radius, stroke);
  }
  // Uses the same left and top margins as the frame padding below, so that the hint stands where
  // typed text will appear.
  const Vec2 text_origin{rect.min.x + spec.margin.left,
                         multiline ? rect.min.y + spec.margin.top : rect.center().y - font.size / 2};
  if (text.empty() && !spec.hint.empty()) {
    const float room = std::max(width - spec.margin.left - spec.margin.right, 1.0f);
    painter.text(text_origin, ui.layout(spec.hint, font, room, TextBreak::Anywhere), palette.text_faint);
  }

  const ImGuiID focus_request = memory_key(field, "focus-request");
  if (spec.request_focus || memory.GetBool(focus_request, false)) {
    memory.SetBool(focus_request, false);
    // Applies to the next widget submitted, so no other widget may come between this and the
    // input.
    ImGui::SetKeyboardFocusHere();
    memory.SetBool(memory_key(field, "caret"), true);
  }
  CallbackState callback{&text, memory.GetBool(memory_key(field, "caret"), false) && g.ActiveId == field};

  if (handle != nullptr) ImGui::PushFont(handle);
  // A visible toolkit frame would cover the box and hint already painted.
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(ui.enabled() ? palette.text : palette.text_faint));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  // FontSize is read after the font is pushed, so the padding centres the row in the field's own
  // font: a height of 38 with a 14 point font leaves 12 above and below.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      {spec.margin.left, multiline ? spec.margin.top : (height - g.FontSize) / 2});
  // Makes the toolkit hash the label onto base and so arrive at `field`, which the ActiveId
  // comparisons rely on.
  ImGui::PushOverrideID(base);
  ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackAlways;
  if (multiline) flags |= ImGuiInputTextFlags_Multiline;
  // The size counts the terminating null, hence one more than the capacity. Text that outgrows it
  // goes through the resize callback.
  const bool changed = ImGui::InputTextEx(kFieldLabel, nullptr, text.data(), static_cast<int>(text.capacity()) + 1,
                                          {width, height}, flags, on_text_callback, &callback);
  ImGui::PopID();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(2);
  if (handle != nullptr) ImGui::PopFont();
  if (!callback.caret_to_end && g.ActiveId == field) memory.SetBool(memory_key(field, "caret"), false);

  TextFieldResponse r;
  r.response.rect = rect;
  r.response.id = field;
  r.response.enabled = ui.enabled();
  r.response.hovered = hovered_before && ui.enabled();
  r.response.pointer_over = hovered_before;
  r.has_focus = g.ActiveId == field;
  r.response.focused = r.has_focus;
  r.changed = changed;
  // Needs the flag stored at the end of the previous call; it is written again below for the next
  // one.
  r.lost_focus = was_editing && !r.has_focus;
  // Escape or a click elsewhere also ends editing, so the Enter key itself is checked. Passing
  // false ignores key repeats.
  r.submitted = r.lost_focus && !multiline &&
                (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                 ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false));
  memory.SetBool(memory_key(field, "editing"), r.has_focus);
  AccessEntry entry{field, AccessRole::TextField, std::string(spec.hint), text, false};
  ui.state().accessibility.add(std::move(entry));
  return r;
}

}  // namespace planner::workspace

#include "workspace/widgets/text/wrapping_text_editor.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/text/caret.h"
#include "workspace/widgets/text/clipboard_text.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kScrollBarWidth = 4;

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

Color style_color(ImGuiCol which) {
  const ImVec4 c = ImGui::GetStyleColorVec4(which);
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return Color{channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
}

bool key_pressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), true); }

// Where the field's parts lie this frame.
struct FieldPlaces {
  Rect frame;
  // The left edge of the rows and the top of the first one when not scrolled.
  Vec2 origin;
  // The height rows are shown in (the field less its top and bottom margins).
  float view_height = 0;
  float row_height = 0;

  std::size_t row_at(float y, float scroll, std::size_t rows) const {
    const float offset = (y - origin.y + scroll) / row_height;
    if (offset <= 0) return 0;
    return std::min(static_cast<std::size_t>(offset), rows - 1);
  }
  std::size_t rows_in_view() const { return static_cast<std::size_t>(std::max(view_height / row_height, 1.0f)); }
};

// The field takes the keyboard: it becomes the toolkit's active item and its focused one,
// holding the arrows, Home, End and the page keys, so that Tab goes on from it.
void take_keyboard(WidgetId id, ImGuiWindow* window) {
  ImGui::SetActiveID(id, window);
  ImGui::SetFocusID(id, window);
  ImGui::FocusWindow(window);
}

// What the active field holds of the toolkit's input, again in each frame.
void hold_keys(WidgetId id) {
  ImGuiContext& g = *GImGui;
  g.ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right) | (1 << ImGuiDir_Up) | (1 << ImGuiDir_Down);
  g.ActiveIdUsingKeyInputMask |= (ImU64{1} << ImGuiKey_Home) | (ImU64{1} << ImGuiKey_End) |
                                 (ImU64{1} << ImGuiKey_PageUp) | (ImU64{1} << ImGuiKey_PageDown);
  g.ActiveIdAllowOverlap = !g.IO.MouseDown[0];
  g.WantTextInputNextFrame = 1;
  // focused_text_field() knows a text field by the toolkit's text state carrying its
  // identifier; this field keeps its own state, so it only lends the identifier.
  g.InputTextState.ID = id;
}

// The characters typed this frame, as UTF-8 (pairs of UTF-16 halves joined where the
// toolkit's characters are 16 bits wide).
std::string typed_this_frame() {
  ImGuiIO& io = ImGui::GetIO();
  std::string typed;
  // A character with Ctrl (and without Alt, which some layouts use for letters) is a shortcut.
  if (io.KeyCtrl && !io.KeyAlt) return typed;
  char32_t high = 0;
  for (const ImWchar c : io.InputQueueCharacters) {
    const auto code = static_cast<char32_t>(c);
    if (code >= 0xD800 && code <= 0xDBFF) {
      high = code;
      continue;
    }
    if (code >= 0xDC00 && code <= 0xDFFF && high != 0) {
      typed += typed_character(0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00));
    } else {
      typed += typed_character(code);
    }
    high = 0;
  }
  return typed;
}

// A pasted text without carriage returns, which a field's rows would show as nothing.
std::string pasted_text() {
  const char* clipboard = ImGui::GetClipboardText();
  std::string pasted;
  if (clipboard == nullptr) return pasted;
  for (const char* c = clipboard; *c != '\0'; ++c)
    if (*c != '\r') pasted += *c;
  return pasted;
}

struct EditOutcome {
  bool changed = false;
  bool caret_moved = false;
  bool leave = false;
};

// One edit or caret move of the keys pressed this frame, and what was typed.
EditOutcome edit_by_keys(std::string& text, MultiLineFields& fields, MultiLineFields::Field& field,
                         const FieldPlaces& places, const TextMetrics& metrics) {
  ImGuiIO& io = ImGui::GetIO();
  TextSelection& selection = fields.selection;
  EditOutcome outcome;
  auto apply = [&](TextChange change) {
    MultiLineFields::changed(field, text, change, metrics);
    outcome.changed = true;
    outcome.caret_moved = true;
  };

  const std::string typed = typed_this_frame();
  io.InputQueueCharacters.resize(0);
  if (!typed.empty()) apply(replace_selection(text, selection, typed));

  const bool ctrl = io.KeyCtrl;
  const bool shift = io.KeyShift;
  const bool alt = io.KeyAlt;
  auto move = [&](CaretMove to) {
    move_caret(selection, text, field.rows, to, shift, places.rows_in_view(), metrics);
    outcome.caret_moved = true;
  };
  if (key_pressed(ImGuiKey_LeftArrow)) move(ctrl ? CaretMove::WordLeft : CaretMove::Left);
  if (key_pressed(ImGuiKey_RightArrow)) move(ctrl ? CaretMove::WordRight : CaretMove::Right);
  if (key_pressed(ImGuiKey_UpArrow)) move(CaretMove::Up);
  if (key_pressed(ImGuiKey_DownArrow)) move(CaretMove::Down);
  if (key_pressed(ImGuiKey_PageUp)) move(CaretMove::PageUp);
  if (key_pressed(ImGuiKey_PageDown)) move(CaretMove::PageDown);
  if (key_pressed(ImGuiKey_Home)) move(ctrl ? CaretMove::TextStart : CaretMove::RowStart);
  if (key_pressed(ImGuiKey_End)) move(ctrl ? CaretMove::TextEnd : CaretMove::RowEnd);

  const bool cut = (ctrl && !alt && key_pressed(ImGuiKey_X)) || (shift && !ctrl && key_pressed(ImGuiKey_Delete));
  const bool copy = ctrl && !alt && (key_pressed(ImGuiKey_C) || key_pressed(ImGuiKey_Insert));
  const bool paste = (ctrl && !alt && key_pressed(ImGuiKey_V)) || (shift && !ctrl && key_pressed(ImGuiKey_Insert));
  if ((cut || copy) && !selection.empty()) {
    const std::string copied =
        clipboard_text(std::string_view(text).substr(selection.begin(), selection.end() - selection.begin()));
    ImGui::SetClipboardText(copied.c_str());
  }
  if (cut && !selection.empty()) apply(replace_selection(text, selection, {}));
  if (paste) {
    const std::string pasted = pasted_text();
    if (!pasted.empty() || !selection.empty()) apply(replace_selection(text, selection, pasted));
  }
  if (ctrl && !alt && key_pressed(ImGuiKey_A)) {
    select_all(selection, text);
    outcome.caret_moved = true;
  }
  if (key_pressed(ImGuiKey_Backspace))
    if (const auto change = erase_backward(text, selection, ctrl)) apply(*change);
  if (key_pressed(ImGuiKey_Delete) && !shift)
    if (const auto change = erase_forward(text, selection, ctrl)) apply(*change);
  // Ctrl+Enter saves the editor around the field; Enter alone (or with Shift) adds a line.
  const bool enter = key_pressed(ImGuiKey_Enter) || key_pressed(ImGuiKey_KeyPadEnter);
  if (enter && !ctrl && !alt) apply(replace_selection(text, selection, "\n"));
  outcome.leave = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  return outcome;
}

// A press places the caret (a double press selects the word, Shift extends the selection);
// a held button drags the selection.
bool edit_by_pointer(std::string_view text, MultiLineFields& fields, const MultiLineFields::Field& field,
                     const FieldPlaces& places, bool hovered, const TextMetrics& metrics) {
  const ImGuiIO& io = ImGui::GetIO();
  TextSelection& selection = fields.selection;
  auto place_under_pointer = [&] {
    const std::size_t row = places.row_at(io.MousePos.y, field.scroll, field.rows.size());
    return place_at_x(text, field.rows, row, io.MousePos.x - places.origin.x, metrics);
  };
  if (hovered && io.MouseClicked[0]) {
    const CaretPlace place = place_under_pointer();
    if (io.MouseClickedCount[0] >= 2 && !io.KeyShift) {
      select_word(selection, text, place.at);
    } else {
      selection.caret = place;
      if (!io.KeyShift) selection.anchor = place.at;
      selection.wanted_x = -1;
    }
    fields.selecting = true;
    return true;
  }
  if (!io.MouseDown[0]) fields.selecting = false;
  if (fields.selecting && io.MouseDown[0] && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0) &&
      io.MouseClickedCount[0] < 2) {
    const CaretPlace place = place_under_pointer();
    if (place == selection.caret) return false;
    selection.caret = place;
    selection.wanted_x = -1;
    return true;
  }
  return false;
}

// Keeps the scroll inside the rows, and the caret's row in view after it moved.
void settle_scroll(MultiLineFields::Field& field, const FieldPlaces& places, std::size_t caret_row, bool follow_caret) {
  const float content = static_cast<float>(field.rows.size()) * places.row_height;
  if (follow_caret) {
    const float top = static_cast<float>(caret_row) * places.row_height;
    if (top < field.scroll) field.scroll = top;
    if (top + places.row_height > field.scroll + places.view_height)
      field.scroll = top + places.row_height - places.view_height;
  }
  field.scroll = std::clamp(field.scroll, 0.0f, std::max(content - places.view_height, 0.0f));
}

// The bar beside the rows when they do not all fit, its handle where the shown rows lie among
// them, in the colour of the window's scroll handles, made to show on the field's fill as well
// as they show on the window's background (a light theme's field is darker than its window).
// A field without a frame lies in a box of that fill.
void draw_scroll_bar(Painter& painter, const MultiLineFields::Field& field, const FieldPlaces& places) {
  const float whole = static_cast<float>(field.rows.size()) * places.row_height;
  if (whole <= places.view_height + 0.5f) return;
  const float track = places.frame.height() - 4;
  const float length = std::max(track * places.view_height / whole, 12.0f);
  const float top =
      places.frame.min.y + 2 + (track - length) * (field.scroll / std::max(whole - places.view_height, 1.0f));
  const float right = places.frame.max.x - 2;
  const Color handle = style_color(ImGuiCol_ScrollbarGrab);
  const float visibility = contrast_ratio(handle, style_color(ImGuiCol_WindowBg));
  painter.filled_rect({{right - kScrollBarWidth, top}, {right, top + length}}, kScrollBarWidth / 2,
                      ensure_contrast(handle, style_color(ImGuiCol_FrameBg), visibility));
}

// The rows, the selection and the caret, or the hint over an empty field.
void draw_rows(Ui& ui, std::string_view text, const MultiLineFields& fields, const MultiLineFields::Field& field,
               const FieldPlaces& places, bool editing, const TextFieldOptions& options, FontChoice font,
               const TextMetrics& metrics) {
  Painter& painter = ui.painter();
  // The rows show between the field's top and bottom margins, as far as the caret keeps them
  // in view: none shows in a margin. The caret at a row's start shows in a field without side
  // margins too.
  const Rect view{{places.frame.min.x, places.origin.y}, {places.frame.max.x, places.origin.y + places.view_height}};
  ClipScope clipped(painter, view);
  auto row_top = [&](std::size_t row) {
    return places.origin.y + static_cast<float>(row) * places.row_height - field.scroll;
  };
  const std::size_t first = places.row_at(view.min.y, field.scroll, field.rows.size());
  const std::size_t last = places.row_at(view.max.y - 0.5f, field.scroll, field.rows.size());
  const TextSelection& selection = fields.selection;
  if (editing && !selection.empty()) {
    const Color fill = style_color(ImGuiCol_TextSelectedBg);
    const float gap = metrics.width(" ");
    for (std::size_t row = first; row <= last; ++row) {
      const TextSpan span = field.rows[row];
      const std::size_t from = std::max(selection.begin(), span.begin);
      const std::size_t to = std::min(selection.end(), span.end);
      // The space or line break after the row shows selected too.
      const bool past_end = selection.end() > span.end && row + 1 < field.rows.size() && !row_runs_on(field.rows, row);
      if (from > to || (from == to && !past_end) || selection.begin() > span.end) continue;
      const float left = x_in_row(text, span, from, metrics);
      const float right = x_in_row(text, span, to, metrics) + (past_end ? gap : 0);
      painter.filled_rect(
          {{places.origin.x + left, row_top(row)}, {places.origin.x + right, row_top(row) + places.row_height}}, 0,
          fill);
    }
  }
  const Color ink = read_palette().text;
  for (std::size_t row = first; row <= last; ++row) {
    const TextSpan span = field.rows[row];
    TextRun run;
    run.text.assign(text.substr(span.begin, span.end - span.begin));
    run.font = font;
    run.handle = metrics.handle;
    run.rows = run.text.empty() ? 0 : 1;
    run.size = {run.text.empty() ? 0 : metrics.width(run.text), places.row_height};
    painter.text({places.origin.x, row_top(row)}, run, ink);
  }
  if (text.empty() && !options.hint.empty()) {
    const float room = std::max(places.frame.width() - 2 * options.margin.x, 1.0f);
    painter.text(places.origin, ui.layout(options.hint, font, room, TextBreak::Anywhere), read_palette().text_faint);
  }
  if (editing && caret_shown(fields.caret_time)) {
    const std::size_t row = row_of_caret(field.rows, selection.caret);
    paint_caret(painter, {places.origin.x + x_in_row(text, field.rows[row], selection.caret.at, metrics), row_top(row)},
                places.row_height, ui.style().visuals.text_cursor);
  }
}

void draw_field(Ui& ui, std::string_view text, const MultiLineFields& fields, const MultiLineFields::Field& field,
                const FieldPlaces& places, bool editing, const TextFieldOptions& options, FontChoice font,
                const TextMetrics& metrics) {
  if (options.frame) {
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::RenderFrame(im(places.frame.min), im(places.frame.max), ImGui::GetColorU32(ImGuiCol_FrameBg), true,
                       style.FrameRounding);
  }
  draw_rows(ui, text, fields, field, places, editing, options, font, metrics);
  draw_scroll_bar(ui.painter(), field, places);
}

}  // namespace

WrappingFieldOutcome wrapping_text_field(Ui& ui, WidgetId id, std::string& text, const TextFieldOptions& options,
                                         FontChoice font, float width) {
  ImGuiContext& g = *GImGui;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  UiState& state = ui.state();
  MultiLineFields& fields = state.multi_line_fields;
  const TextMetrics metrics = ui.metrics(font);

  FieldPlaces places;
  places.row_height = std::max(metrics.row_height, 1.0f);
  const float height = std::max(
      places.row_height * static_cast<float>(std::max(options.rows, 1)) + 2 * options.margin.y, options.min_height);
  places.frame = Rect::from_min_size(ui.cursor(), {width, height});
  places.origin = {places.frame.min.x + options.margin.x, places.frame.min.y + options.margin.y};
  places.view_height = std::max(height - 2 * options.margin.y, places.row_height);
  const float room = std::max(width - 2 * options.margin.x, 1.0f);

  const ImRect bb(im(places.frame.min), im(places.frame.max));
  ImGui::ItemSize(bb);
  ImGui::KeepAliveID(id);
  const bool shown = ImGui::ItemAdd(bb, id, nullptr, ImGuiItemFlags_Inputable);
  const bool enabled = ui.enabled();
  const bool hovered = shown && ImGui::ItemHoverable(bb, id);
  if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);

  MultiLineFields::Field& field = fields.field(id, text, font, room, metrics);
  const bool requested = state.focus_request == id;
  if (requested) state.focus_request = 0;
  const bool clicked = hovered && g.IO.MouseClicked[0];
  const bool by_keyboard =
      g.NavActivateInputId == id || (g.NavActivateId == id && g.NavInputSource == ImGuiInputSource_Keyboard);
  if (enabled && g.ActiveId != id && (clicked || by_keyboard || requested)) {
    take_keyboard(id, window);
    if (requested) ImGui::ScrollToRect(window, bb);
  }
  const bool editing = enabled && g.ActiveId == id;
  if (g.ActiveId == id && !enabled) ImGui::ClearActiveID();

  bool changed = false;
  bool caret_moved = false;
  if (editing) {
    hold_keys(id);
    if (fields.editing != id) {
      // Reached by the keyboard, the caret stands at the text's end.
      fields.editing = id;
      fields.selection = TextSelection{CaretPlace{text.size(), false}, text.size(), -1};
      fields.selecting = false;
      caret_moved = true;
    }
    keep_inside(fields.selection, text);
    caret_moved = edit_by_pointer(text, fields, field, places, hovered, metrics) || caret_moved;
    const EditOutcome outcome = edit_by_keys(text, fields, field, places, metrics);
    changed = outcome.changed;
    caret_moved = caret_moved || outcome.caret_moved;
    if (g.IO.MouseClicked[0] && !hovered) ImGui::ClearActiveID();
    if (outcome.leave) ImGui::ClearActiveID();
    fields.caret_time = caret_moved ? -0.30f : fields.caret_time + g.IO.DeltaTime;
  } else if (fields.editing == id) {
    fields.editing = 0;
    fields.selecting = false;
  }

  const float content = static_cast<float>(field.rows.size()) * places.row_height;
  if (hovered && content > places.view_height) {
    // The field scrolls under the wheel, not the region around it.
    g.HoveredIdUsingMouseWheel = true;
    field.scroll -= g.IO.MouseWheel * std::min(5 * places.row_height, places.view_height * 0.67f);
    g.IO.MouseWheel = 0;
  }
  const bool still_editing = g.ActiveId == id;
  settle_scroll(field, places, still_editing ? row_of_caret(field.rows, fields.selection.caret) : 0,
                still_editing && caret_moved);
  if (shown) draw_field(ui, text, fields, field, places, still_editing, options, font, metrics);

  WrappingFieldOutcome outcome;
  outcome.response.rect = places.frame;
  outcome.response.id = id;
  outcome.response.enabled = enabled;
  outcome.response.hovered = hovered;
  outcome.response.pointer_over = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled);
  outcome.changed = changed;
  return outcome;
}

}  // namespace planner::workspace

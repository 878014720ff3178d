/*
 * Fills the remaining room with a scrolling child, and spares regions the layout of content out of
 * view. What is not drawn is replaced by empty room of its remembered or estimated height, so the
 * scroll extent stays close to that of the full content. Heights live in the toolkit's state
 * storage, and drawing an item or row corrects them for later frames. In lists, runs of rows of
 * the typical height are passed in one step, so the work does not grow with their number.
 */
#include "workspace/widgets/scroll/scroll_area.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

void filling_scroll_area(Ui& ui, std::string_view id, ScrollAxes axes, const std::function<void(Ui&)>& body) {
  const std::string name(id);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground;
  if (axes == ScrollAxes::Both) flags |= ImGuiWindowFlags_HorizontalScrollbar;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  ImGui::BeginChild(name.c_str(), {0, 0}, false, flags);
  // Popped as soon as the child has begun, so that the body's own children and frames see the
  // usual style.
  ImGui::PopStyleVar(2);
  {
    Ui inner(ui.state());
    body(inner);
  }
  ImGui::EndChild();
}

void scroll_cursor_to_top(Ui& /*ui*/) {
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The toolkit wants a position relative to the window here; the ratio 0 aligns it with the top
  // edge.
  ImGui::SetScrollFromPosY(ImGui::GetCursorScreenPos().y - window->Pos.y, 0.0f);
}

CulledItem culled_item(Ui& ui, std::uint64_t key, float estimate, const std::function<void(Ui&)>& body) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Seeded with the enclosing id, so a key needs to be unique only within its scope.
  const ImGuiID id = ImHashData(&key, sizeof key, window->IDStack.back());
  ImGuiStorage* memory = ImGui::GetStateStorage();
  const float top = window->DC.CursorPos.y;
  const float height = memory->GetFloat(id, estimate);
  // Touching an edge counts as in view: with a view from 100 to 400, an item ending at 100 is
  // drawn and one ending at 99 is not.
  const bool drawn = !(top > window->ClipRect.Max.y || top + height < window->ClipRect.Min.y);
  if (drawn) {
    ImGui::BeginGroup();
    body(ui);
    ImGui::EndGroup();
    memory->SetFloat(id, ImGui::GetItemRectSize().y);
  } else {
    ImGui::Dummy({1, height});
  }
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  return {{{min.x, min.y}, {max.x, max.y}}, drawn};
}

namespace {

// What culled_rows keeps of a list between frames, in the toolkit's state storage: the
// height of the first row drawn (the typical row), and the heights of the rows drawn at
// another height, which all lie in the index range [first_odd, end_odd).
class CulledRowMemory {
 public:
  // Members are initialised in declaration order, so the storage and the keys have to stay
  // declared before the values loaded through them.
  CulledRowMemory(ImGuiStorage& storage, ImGuiID list, float estimate)
      : storage_(storage),
        list_(list),
        typical_key_(ImHashStr("typical-row", 0, list)),
        first_odd_key_(ImHashStr("first-odd-row", 0, list)),
        end_odd_key_(ImHashStr("end-odd-row", 0, list)),
        editing_key_(ImHashStr("editing-row", 0, list)),
        typical_(storage.GetFloat(typical_key_, 0)),
        estimate_(estimate),
        first_odd_(index_or_zero(first_odd_key_)),
        end_odd_(index_or_zero(end_odd_key_)),
        editing_(index(editing_key_)) {}

  float typical() const { return typical_ > 0 ? typical_ : estimate_; }
  // The end of the run of rows from `at` on that are all of the typical height.
  std::size_t typical_run_end(std::size_t at, std::size_t count) const {
    std::size_t end = count;
    if (first_odd_ < end_odd_) {
      // Returning `at` means no run, and the caller takes the row singly. With odd rows in [10,
      // 20), a run from 3 ends at 10, and 12 has none.
      if (at >= first_odd_ && at < end_odd_) return at;
      if (at < first_odd_) end = std::min(end, first_odd_);
    }
    // Stops the run at the edited row, so that it is looked at by itself and not stepped over.
    if (editing_ && *editing_ >= at) end = std::min(end, *editing_);
    return end;
  }
  float height(std::size_t at) const {
    if (at >= first_odd_ && at < end_odd_) return storage_.GetFloat(row_key(at), typical());
    return typical();
  }
  bool editing(std::size_t at) const { return editing_ == at; }

  void drawn(std::size_t at, float height) {
    // The first row drawn with a height above 0 fixes the typical height; it is not revised
    // afterwards.
    if (typical_ <= 0) {
      typical_ = height;
      storage_.SetFloat(typical_key_, height);
    }
    const bool odd = std::abs(height - typical_) > 0.01f;
    if (odd && !(at >= first_odd_ && at < end_odd_)) {
      if (first_odd_ >= end_odd_) {
        first_odd_ = at;
        end_odd_ = at + 1;
      } else {
        // The range only widens and takes in the typical rows between: odd rows 5 and 40 give [5,
        // 41).
        first_odd_ = std::min(first_odd_, at);
        end_odd_ = std::max(end_odd_, at + 1);
      }
      set_index(first_odd_key_, first_odd_);
      set_index(end_odd_key_, end_odd_);
    }
    // Typical heights are stored here too, or a row that returned to one would keep its old odd
    // height.
    if (at >= first_odd_ && at < end_odd_) storage_.SetFloat(row_key(at), height);
  }
  void set_editing(std::optional<std::size_t> at) {
    // Index plus one has to fit an int; a larger index is kept as none.
    storage_.SetInt(editing_key_, at && *at < INT_MAX ? static_cast<int>(*at + 1) : 0);
  }

 private:
  ImGuiID row_key(std::size_t at) const {
    const std::uint64_t key = at;
    return ImHashData(&key, sizeof key, list_);
  }
  // Indices are kept plus one, 0 standing for none.
  std::optional<std::size_t> index(ImGuiID key) const {
    const int kept = storage_.GetInt(key, 0);
    if (kept <= 0) return std::nullopt;
    return static_cast<std::size_t>(kept - 1);
  }
  std::size_t index_or_zero(ImGuiID key) const { return index(key).value_or(0); }
  void set_index(ImGuiID key, std::size_t at) { storage_.SetInt(key, at < INT_MAX ? static_cast<int>(at + 1) : 0); }

  ImGuiStorage& storage_;
  ImGuiID list_;
  ImGuiID typical_key_;
  ImGuiID first_odd_key_;
  ImGuiID end_odd_key_;
  ImGuiID editing_key_;
  float typical_;
  float estimate_;
  std::size_t first_odd_ = 0;
  std::size_t end_odd_ = 0;
  std::optional<std::size_t> editing_;
};

}  // namespace

std::size_t culled_rows(Ui& ui, std::string_view id, std::size_t count, float estimate,
                        const std::function<void(Ui&, std::size_t)>& row) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImGuiID list = window->GetID(id.data(), id.data() + id.size());
  CulledRowMemory memory(*ImGui::GetStateStorage(), list, estimate);
  std::optional<std::size_t> now_editing;
  const double spacing = ImGui::GetStyle().ItemSpacing.y;
  // A margin of one estimate on both sides draws rows just past the edge, which lets Tab move the
  // focus on to them.
  const double shown_top = window->ClipRect.Min.y - estimate;
  const double shown_bottom = window->ClipRect.Max.y + estimate;
  // Kept as a double: 100,000 rows of 30 reach 3,000,000, where a float moves in steps of 0.25.
  double top = window->DC.CursorPos.y;
  // The room of the hidden rows since the last drawn one, with the spacing between them.
  double hidden = 0;
  bool hiding = false;
  const auto hide = [&](std::size_t rows, double height) {
    if (rows == 0) return;
    // The toolkit adds the spacing after the block, so only the gaps within are counted: 3 rows of
    // 30 spaced 4 apart give 98, while `top` moves on by 102.
    hidden += (hiding ? spacing : 0) + static_cast<double>(rows) * height + static_cast<double>(rows - 1) * spacing;
    hiding = true;
    top += static_cast<double>(rows) * (height + spacing);
  };
  std::size_t drawn = 0;
  std::size_t at = 0;
  while (at < count) {
    // A run of rows of the typical height is stepped over at once up to the rows in view.
    const std::size_t run_end = memory.typical_run_end(at, count);
    if (run_end > at) {
      const double typical = memory.typical();
      // At least a point a row, so that rows of no height still step on.
      const double pitch = std::max(typical + spacing, 1.0);
      std::size_t skipped = 0;
      if (top > shown_bottom) {
        skipped = run_end - at;
      } else if (top + typical < shown_top) {
        // With `shown_top` 1000, rows of 30, a pitch of 34 and `top` 0, 970 / 34 rounds up to 29:
        // row 29 spans 986 to 1016, the first to reach the view.
        const double above = std::ceil((shown_top - typical - top) / pitch);
        skipped = static_cast<std::size_t>(std::clamp(above, 1.0, static_cast<double>(run_end - at)));
      }
      if (skipped > 0) {
        hide(skipped, typical);
        at += skipped;
        continue;
      }
    }
    const float height = memory.height(at);
    // The row edited last frame is drawn even out of view, since the toolkit drops the active
    // state of a widget that is not submitted.
    if (!(top <= shown_bottom && top + height >= shown_top) && !memory.editing(at)) {
      hide(1, height);
      ++at;
      continue;
    }
    // Lays the room out as one item before the row, so that the row lands where it would with all
    // rows drawn.
    if (hiding) ImGui::Dummy({1, static_cast<float>(hidden)});
    hidden = 0;
    hiding = false;
    ImGui::BeginGroup();
    row(ui, at);
    ImGui::EndGroup();
    ++drawn;
    // This and the active check read the group just ended, so nothing may be laid out between them
    // and EndGroup.
    memory.drawn(at, ImGui::GetItemRectSize().y);
    if (ImGui::IsItemActive()) now_editing = at;
    // Taken from the real cursor, so an error in the assumed heights does not carry past a drawn
    // row.
    top = window->DC.CursorPos.y;
    ++at;
  }
  // Room for the rows after the last drawn one, without which the scroll extent would end there.
  if (hiding) ImGui::Dummy({1, static_cast<float>(hidden)});
  // With no active row this clears the mark, so a row that lost the focus is hidden again from the
  // next frame.
  memory.set_editing(now_editing);
  return drawn;
}

}  // namespace planner::workspace

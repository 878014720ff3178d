#pragma once
// A wrapping row of items whose widths are only known once they are laid out: each item's
// width is remembered from the frame before, so the row wraps before an item that would
// overflow it.

#include <cstdint>
#include <functional>
#include <string_view>

namespace planner::workspace {

class Ui;

class MeasuredWrappingRow {
 public:
  // `id` names the row among its siblings (the widths are kept under it).
  MeasuredWrappingRow(Ui& ui, std::string_view id);
  // Lays the item out beside the last one when its last width still fits, else on a new
  // line.
  void item(const std::function<void(Ui&)>& body);

 private:
  Ui& ui_;
  std::uint32_t id_;
  std::uint32_t count_ = 0;
};

}  // namespace planner::workspace

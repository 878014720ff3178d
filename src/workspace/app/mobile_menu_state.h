#pragma once
// The narrow layout's menu sheet, and whether it edits the bottom bar's shortcuts.

#include "workspace/widgets/layers/menu_sheet.h"

namespace planner::workspace {

struct MobileMenuState {
  MenuSheet sheet = MenuSheet::Closed;
  bool editing = false;
};

}  // namespace planner::workspace

#pragma once
// The product's mark before its name in the sidebar header.

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// A size × size accent square (radius 6) with three discs and a bar in `on_accent`.
Response paint_brand_mark(Ui& ui, float size);

}  // namespace planner::workspace

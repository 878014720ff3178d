#pragma once

#include <string>

#include "model/record_id.h"

namespace planner {

// A board column that the user added.
struct CustomBoardColumn {
  RecordId id = 0;
  std::string name;

  bool operator==(const CustomBoardColumn&) const = default;
};

}  // namespace planner

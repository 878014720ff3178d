#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/record_id.h"

namespace planner {

// A project; after normalisation a parent is an existing project with a smaller identifier.
struct Project {
  RecordId id = 0;
  std::string name;
  std::string description;
  std::optional<RecordId> parent;

  bool operator==(const Project&) const = default;

  static void clone_into_vec(const std::vector<Project>& source, std::vector<Project>& target);
};

}  // namespace planner

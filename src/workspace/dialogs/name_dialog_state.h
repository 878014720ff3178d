#pragma once
// The name and description dialog: what it creates or renames, and the texts typed so far.

#include <string>
#include <variant>

#include "model/record_id.h"

namespace planner::workspace {

struct NameDialog {
  // A new project, or a new subproject of `parent`.
  struct NewProject {
    bool subproject = false;
    RecordId parent = 0;
    bool operator==(const NewProject&) const = default;
  };
  // A project's name and description.
  struct EditProject {
    RecordId project = 0;
    bool operator==(const EditProject&) const = default;
  };
  // A new habit, or a new name for `habit`.
  struct Habit {
    bool rename = false;
    RecordId habit = 0;
    bool operator==(const Habit&) const = default;
  };
  // A new board column, or a new name for `column`.
  struct BoardColumn {
    bool rename = false;
    RecordId column = 0;
    bool operator==(const BoardColumn&) const = default;
  };
  using Kind = std::variant<NewProject, EditProject, Habit, BoardColumn>;

  Kind kind;
  std::string name;
  // Used by the project kinds only.
  std::string description;

  bool operator==(const NameDialog&) const = default;
};

}  // namespace planner::workspace

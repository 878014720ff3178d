#pragma once
// The name and description dialog: what it creates or renames, the texts typed so far, and
// how its save stands against the confirmed plan.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/record_id.h"
#include "protocol/marker.h"
#include "workspace/app/unsettled_save.h"

namespace planner::workspace {

// The stored texts of a project (name and description), a habit or a board column (name).
struct NameTexts {
  std::string name;
  std::string description;

  bool operator==(const NameTexts&) const = default;
};

// The record a name dialog's save created or renamed, with its texts as they went to the
// owner.
struct SentName {
  enum class Record : std::uint8_t { Project, Habit, BoardColumn };
  Record record = Record::Project;
  RecordId id = 0;
  NameTexts texts;
  bool created = false;

  bool operator==(const SentName&) const = default;
};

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

  // The confirmed marker the dialog's save is based on (none without a link). It follows
  // the confirmed plan while what the dialog edits is stored as `base_version`.
  std::optional<Marker> base = {};
  // The stored texts of what an edit or rename changes, as of `base`; none for a new record
  // (or one deleted since).
  std::optional<NameTexts> base_version = {};
  // The stored texts an edit or rename counts its changes from (the ones it was opened
  // on); none: the typed texts replace the stored ones whole.
  std::optional<NameTexts> origin = {};
  // The confirmed marker whose plan the plan-changed banner showed in the last frame drawn.
  std::optional<Marker> banner_marker = {};
  // A save sent without a definite answer yet: the texts typed then, and the record sent.
  std::optional<UnsettledSave<NameTexts, SentName>> unsettled = {};

  bool operator==(const NameDialog&) const = default;
};

}  // namespace planner::workspace

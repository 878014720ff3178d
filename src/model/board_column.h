#pragma once

#include <cstdint>
#include <string>

#include "model/record_id.h"

namespace planner {

// A board column that the user added.
struct CustomBoardColumn {
  RecordId id = 0;
  std::string name;

  bool operator==(const CustomBoardColumn&) const = default;
};

// A column of the board: To do, In progress, one of the user's columns, or Done.
struct BoardColumn {
  enum class Kind : std::uint8_t { NotStarted, InProgress, Custom, Done };

  Kind kind = Kind::NotStarted;
  RecordId custom = 0;  // the CustomBoardColumn, for Kind::Custom only

  static BoardColumn not_started() { return {Kind::NotStarted, 0}; }
  static BoardColumn in_progress() { return {Kind::InProgress, 0}; }
  static BoardColumn custom_column(RecordId id) { return {Kind::Custom, id}; }
  static BoardColumn done() { return {Kind::Done, 0}; }

  bool operator==(const BoardColumn&) const = default;
};

// The outcome of moving a card on the board.
enum class BoardMoveResult : std::uint8_t {
  Unchanged,  // refused or without effect; nothing in the plan changed
  Moved,
  OutOfIds,  // completing the task needed an identifier that is not left; nothing changed
};

}  // namespace planner

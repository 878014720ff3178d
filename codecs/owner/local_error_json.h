#pragma once
// The owner's errors in JSON, always compact:
//   "ProfileLocked"
//   {"Command":"task_not_found"}
//   {"Conflict":{"current":MARKER}}
//   {"InvalidPlan":"text"}  (Storage, ConfirmationPending, Unavailable, UnknownOutcome alike)
// The reader also takes {"ProfileLocked":null}, the command code as {"task_not_found":null},
// and the Conflict record as the array [MARKER] (its other keys skipped).
//
// Refusals, each a json::ReadError with line and column: a bare name of a kind with payload
// ("invalid type: unit variant, expected newtype variant", or "struct variant" for Conflict);
// an unknown kind ("unknown variant `x`, expected one of `Command`, `Conflict`, ..." in
// LocalError::Kind order); a second member, an empty object or any value that is neither a
// string nor an object ("expected value"); the Conflict record's "missing field `current`",
// "duplicate field `current`", "invalid length 0, expected struct variant
// LocalError::Conflict with 1 element", "trailing characters", the invalid-type error
// expecting "struct variant LocalError::Conflict"; the payload readers' own errors.

#include "codecs/json/values.h"
#include "protocol/local_error.h"

namespace planner::json {

template <>
struct Codec<LocalError> {
  static void write(Writer& w, const LocalError& value);
  // Replaces `out` with the error read.
  static ReadStatus read(Reader& r, LocalError& out);
};

// Reads one LocalError (LocalError has no default value to read into).
ReadResult<LocalError> read_local_error(Reader& r);

}  // namespace planner::json

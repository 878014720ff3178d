#pragma once
// The synchronisation status and the conflict review in JSON, as the owner's replies carry
// them (compactly). Readers skip keys these records do not define.

#include "codecs/json/values.h"
#include "sync/records/sync_status.h"

namespace planner::json {

// Written with every optional value as null except `active_pair_id` (only when present) and
// `copy_ids` (only when not empty). `generation`, `pending` and `copies` are required on
// reading; the array form must hold the first nine values.
template <>
struct Codec<SyncStatus> {
  static void write(Writer& w, const SyncStatus& value);
  static ReadStatus read(Reader& r, SyncStatus& out);
};

// Six keys, all required; the two plans by the plan codec.
template <>
struct Codec<ReviewedPair> {
  static void write(Writer& w, const ReviewedPair& value);
  static ReadStatus read(Reader& r, ReviewedPair& out);
};

// The status members and `pair` (null or a reviewed pair) in one object. Only the object
// form is read; a missing `pair` is no pair; the status members follow the status rules,
// with `issue` read as a value buffered whole.
template <>
struct Codec<SyncReview> {
  static void write(Writer& w, const SyncReview& value);
  static ReadStatus read(Reader& r, SyncReview& out);
};

}  // namespace planner::json

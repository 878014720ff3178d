/*
 * Joins an origin, an index and a conflict pair into one canonical JSON text and hashes it, so
 * equal inputs give equal identifiers.
 */
#include "sync/pair_identity.h"

#include "codecs/json/writer.h"
#include "codecs/sync/entry_json.h"
#include "sync/sha256.h"

namespace planner {

std::string pair_identity_text(std::string_view origin, std::uint64_t index, const ConflictCopy& pair) {
  std::string text = "[";
  // The order, the quoting and the bare commas are part of the identity; altering them changes the
  // digest.
  json::append_quoted(text, kPairProtocolId);
  text += ',';
  json::append_quoted(text, origin);
  text += ',';
  text += std::to_string(index);
  text += ',';
  sync_json::serialize_conflict_copy_compact(pair, text);
  text += ']';
  return text;
}

Result<std::string, std::string> pair_id_for(std::string_view origin, std::uint64_t index, const ConflictCopy& pair) {
  auto digest = sha256(pair_identity_text(origin, index, pair));
  PLANNER_TRY(digest);
  return hex_lower(*digest);
}

}  // namespace planner

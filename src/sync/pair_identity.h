#pragma once
// The identity of an archived conflict pair: 64 lowercase hexadecimal digits of the SHA-256
// digest of a compact JSON array ["quenmark/pair/v1", origin, index, pair]. It depends only
// on the origin, the pair's position in the origin's list and the pair's content.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "records/entry.h"

namespace planner {

inline constexpr std::string_view kPairProtocolId = "quenmark/pair/v1";

// The exact text that is digested, built in one buffer without any whitespace.
std::string pair_identity_text(std::string_view origin, std::uint64_t index, const ConflictCopy& pair);

// The pair identity, or the digest's error text (the owner reports it as a storage error).
Result<std::string, std::string> pair_id_for(std::string_view origin, std::uint64_t index, const ConflictCopy& pair);

}  // namespace planner

#pragma once
// SHA-256 digests (FIPS 180-4) and their hexadecimal text.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace planner {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The digest of `bytes`; an error text when the crypto library fails (it does not for
// valid input, but its calls report failure and that is passed on, not hidden).
Result<Sha256Digest, std::string> sha256(std::string_view bytes);

// Two lowercase hexadecimal digits per byte, most significant digit first.
std::string hex_lower(std::span<const std::uint8_t> bytes);

}  // namespace planner

/*
 * Hashes bytes with OpenSSL's EVP interface and turns bytes into lowercase hexadecimal text.
 */
#include "sync/sha256.h"

#include <openssl/evp.h>

#include <memory>

namespace planner {

Result<Sha256Digest, std::string> sha256(std::string_view bytes) {
  // The unique_ptr frees the context on every return path, including the early errors.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context) return err(std::string("SHA-256: out of memory"));
  Sha256Digest digest{};
  unsigned int length = 0;
  // The calls run in order and stop at the first failure; the reported length must also be 32
  // bytes.
  if (EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
    return err(std::string("SHA-256: digest failed"));
  }
  return digest;
}

std::string hex_lower(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // High half first: 0x3c gives 3 and 12, so "3c".
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0f]);
  }
  return text;
}

}  // namespace planner

/*
 * Takes certificates out of PEM text as decoded bytes and writes such bytes back as PEM. The
 * reader goes line by line with one piece of state, the label of the open block: outside a block
 * it passes over everything but BEGIN lines, inside it gathers base64 until the matching END. A
 * single malformed block, whatever its label, or a recognised private key label refuses the whole
 * text. What the decoded bytes contain is not examined.
 */
#include "https/pem.h"

#include <array>
#include <cstdint>
#include <optional>

namespace planner {

namespace {

constexpr std::string_view kBegin = "-----BEGIN ";
constexpr std::string_view kEnd = "-----END ";
constexpr std::string_view kDashes = "-----";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool is_private_key_label(std::string_view label) {
  return label == "PRIVATE KEY" || label == "RSA PRIVATE KEY" || label == "EC PRIVATE KEY";
}

// Removes the carriage return of a CRLF ending along with blanks at both ends, so that markers and
// base64 compare the same however the file was saved.
std::string_view trim_line(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// The label of a "-----BEGIN label-----" or "-----END label-----" line.
std::optional<std::string_view> marker_label(std::string_view line, std::string_view start) {
  // The length check keeps the start and the closing dashes from sharing characters: "-----BEGIN
  // -----" has an empty label, and a shorter line is no marker.
  if (line.size() < start.size() + kDashes.size() || !line.starts_with(start) || !line.ends_with(kDashes)) {
    return std::nullopt;
  }
  return line.substr(start.size(), line.size() - start.size() - kDashes.size());
}

int base64_value(char c) {
  std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Strict base64: the alphabet above, padding only at the end and only to a whole quantum.
std::optional<std::string> decode_base64(std::string_view text) {
  // Empty text passes and decodes to nothing; read_pem_certificates refuses that result itself.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    std::array<int, 4> values{};
    int padding = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      char c = text[at + i];
      // Padding is accepted only as the third or fourth character of the last group, so "QQ==" is
      // valid and "Q===" is not.
      if (c == '=' && last && i >= 2) {
        ++padding;
        values[i] = 0;
        continue;
      }
      // A character after padding, as in "QQ=A", is refused.
      if (padding > 0) return std::nullopt;
      values[i] = base64_value(c);
      if (values[i] < 0) return std::nullopt;
    }
    // Four values of six bits make 24 bits: "TWFu" is 19, 22, 5, 46, which gives 0x4D616E, the
    // bytes of "Man". With "TQ==" the result is 0x4D0000 and only the first byte is kept.
    std::uint32_t quantum = (static_cast<std::uint32_t>(values[0]) << 18) |
                            (static_cast<std::uint32_t>(values[1]) << 12) |
                            (static_cast<std::uint32_t>(values[2]) << 6) | static_cast<std::uint32_t>(values[3]);
    out.push_back(static_cast<char>((quantum >> 16) & 0xFF));
    if (padding < 2) out.push_back(static_cast<char>((quantum >> 8) & 0xFF));
    if (padding < 1) out.push_back(static_cast<char>(quantum & 0xFF));
  }
  return out;
}

std::string encode_base64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    // The cast to an unsigned byte comes first, because a negative char would spread its sign into
    // the higher bits.
    std::uint32_t quantum = std::uint32_t{static_cast<std::uint8_t>(bytes[at])} << 16;
    if (at + 1 < bytes.size()) quantum |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + 1])} << 8;
    if (at + 2 < bytes.size()) quantum |= static_cast<std::uint8_t>(bytes[at + 2]);
    out.push_back(kAlphabet[(quantum >> 18) & 0x3F]);
    out.push_back(kAlphabet[(quantum >> 12) & 0x3F]);
    // One byte left over gives two characters and "==", two bytes give three characters and "=".
    out.push_back(at + 1 < bytes.size() ? kAlphabet[(quantum >> 6) & 0x3F] : '=');
    out.push_back(at + 2 < bytes.size() ? kAlphabet[quantum & 0x3F] : '=');
  }
  return out;
}

}  // namespace

Result<std::vector<std::string>, Issue> read_pem_certificates(std::string_view text) {
  const Issue refused = Issue::of(IssueKind::Certificates);
  std::vector<std::string> certificates;
  std::optional<std::string_view> open_label;
  std::string body;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = trim_line(text.substr(0, end));
    // The last line may lack a newline; taking the whole rest then ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!open_label) {
      if (auto label = marker_label(line, kBegin)) {
        if (is_private_key_label(*label)) return err(refused);
        // The label is a view into the caller's text and stays valid, since text only moves its
        // start forward and the characters remain in place.
        open_label = label;
        body.clear();
      }
      continue;
    }
    if (auto label = marker_label(line, kEnd)) {
      if (*label != *open_label) return err(refused);
      auto der = decode_base64(body);
      if (!der || der->empty()) return err(refused);
      // Blocks with other labels, such as public keys, must be well formed too, but are then
      // dropped.
      if (*open_label == "CERTIFICATE") certificates.push_back(std::move(*der));
      open_label.reset();
      continue;
    }
    // A BEGIN inside an open block means that its END is missing.
    if (line.starts_with(kBegin)) return err(refused);
    // Lines are joined before decoding, because a group of four characters may be split between
    // two lines.
    body.append(line);
  }
  // A block still open here was cut off, and text without a certificate is refused rather than
  // returned as an empty list.
  if (open_label || certificates.empty()) return err(refused);
  return certificates;
}

std::string pem_certificates_text(const std::vector<std::string>& certificates) {
  std::string out;
  for (const std::string& der : certificates) {
    out += "-----BEGIN CERTIFICATE-----\n";
    std::string encoded = encode_base64(der);
    // Wraps at 64 characters; append takes only what is left, so 100 characters become lines of 64
    // and 36.
    for (std::size_t at = 0; at < encoded.size(); at += 64) {
      out.append(encoded, at, 64);
      out.push_back('\n');
    }
    out += "-----END CERTIFICATE-----\n";
  }
  return out;
}

}  // namespace planner

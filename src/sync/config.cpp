/*
 * Turns environment variables into a synchronisation setting and later loads the files it names.
 * The setting is off, refused with an issue, or configured with an origin and file paths. Parsing
 * reduces the URL to a canonical origin, so different spellings of one server give the same text.
 * The token and the CA file are not read while the setting is built; the two read functions do
 * that from a finished configuration, and each reports its own issue kind.
 */
#include "sync/config.h"

#include <array>

#include "base/text.h"
#include "platform/file_system.h"

namespace planner {

namespace {

Err<Issue> config_issue() { return err(Issue::of(IssueKind::Config)); }

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

bool is_scheme_char(char c) { return is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.'; }

// The characters of an absolute request target: unreserved, sub-delimiters, "%" of a
// percent escape, and the delimiters that separate its parts.
bool is_uri_char(char c) {
  if (is_ascii_alpha(c) || is_ascii_digit(c)) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case '%':
    case ':':
    case '@':
    case '/':
    case '?':
    case '[':
    case ']':
      return true;
    default:
      return false;
  }
}

bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The port's value when it is a decimal number from 1 to 65535 (leading zeros allowed).
std::optional<unsigned> parse_port(std::string_view text) {
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (!is_ascii_digit(c)) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Checking after every digit keeps the value at 65535 or less before the next multiplication,
    // so a long run of digits cannot overflow.
    if (value > 65535) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return value;
}

// The host of an authority without user information: a bracketed literal keeps its
// brackets; otherwise everything before the first ":".
std::optional<std::string_view> split_host(std::string_view authority, std::string_view& port_part) {
  std::size_t host_end;
  if (!authority.empty() && authority.front() == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host_end = close + 1;
    // After the closing bracket only a port or the end may follow: "[x]:8443" splits into "[x]"
    // and ":8443", while "[x]y" is refused.
    if (host_end < authority.size() && authority[host_end] != ':') return std::nullopt;
  } else {
    if (authority.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    host_end = authority.find(':');
    if (host_end == std::string_view::npos) host_end = authority.size();
  }
  // The part keeps its leading ":", which lets the caller tell "host:" (":") from "host" (empty).
  port_part = authority.substr(host_end);
  return authority.substr(0, host_end);
}

// Unicode white space in UTF-8.
constexpr std::array<std::string_view, 25> kWhiteSpace = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

std::string_view trim_unicode_white_space(std::string_view text) {
  bool trimmed = true;
  // Passes repeat until one removes nothing, because taking off one character can expose another
  // that stands earlier in the table. With a space and then a tab in front, the first pass removes
  // the space and the second the tab.
  while (trimmed && !text.empty()) {
    trimmed = false;
    for (std::string_view space : kWhiteSpace) {
      if (text.starts_with(space)) {
        text.remove_prefix(space.size());
        trimmed = true;
      }
      if (text.ends_with(space)) {
        text.remove_suffix(space.size());
        trimmed = true;
      }
    }
  }
  return text;
}

// The whole file, or nothing when it is not a regular file, cannot be read or holds more
// than kSyncFileLimit bytes. Nothing here waits: a named pipe or a device is refused at
// once, and at most one byte past the limit is read.
std::optional<std::string> read_limited_file(const std::string& path) {
  auto bytes = posix::read_regular_file_if_exists(path, kSyncFileLimit);
  // The cause of the failure is dropped here; each caller reports its own issue kind instead.
  if (!bytes.ok()) return std::nullopt;
  return std::move(bytes).value();
}

}  // namespace

std::optional<std::string> SyncSetting::origin() const {
  if (const SyncConfig* c = config()) return c->origin;
  return std::nullopt;
}

SyncSetting sync_config_from_env(const Environment& env) {
  std::optional<std::string> url = env("QUENMARK_SYNC_URL");
  std::optional<std::string> token_file = env("QUENMARK_TOKEN_FILE");
  // The CA variable plays no part in this decision: set alone it leaves synchronisation off. Just
  // one of the other two counts as a configuration error, not as off.
  if (!url && !token_file) return SyncSetting::off();
  if (!url || !token_file) return SyncSetting::refused(Issue::of(IssueKind::Config));
  if (!is_valid_utf8(*url)) return SyncSetting::refused(Issue::of(IssueKind::Config));
  std::optional<std::string> ca_file = env("QUENMARK_CA_CERT");
  auto config =
      parse_sync_origin(*url, *token_file, ca_file ? std::optional<std::string_view>(*ca_file) : std::nullopt);
  if (!config.ok()) return SyncSetting::refused(config.error());
  return SyncSetting::configured(std::move(config).value());
}

Result<SyncConfig, Issue> parse_sync_origin(std::string_view url, std::string_view token_file,
                                            std::optional<std::string_view> ca_file) {
  if (token_file.empty()) return config_issue();
  if (url.find('#') != std::string_view::npos) return config_issue();
  for (char c : url) {
    if (!is_uri_char(c)) return config_issue();
  }
  std::size_t scheme_end = url.find("://");
  // Refusing an empty scheme here also makes the front() call below valid.
  if (scheme_end == std::string_view::npos || scheme_end == 0) return config_issue();
  std::string_view scheme = url.substr(0, scheme_end);
  if (!is_ascii_alpha(scheme.front())) return config_issue();
  for (char c : scheme) {
    if (!is_scheme_char(c)) return config_issue();
  }
  std::string_view rest = url.substr(scheme_end + 3);
  std::size_t authority_end = rest.find_first_of("/?");
  if (authority_end == std::string_view::npos) authority_end = rest.size();
  std::string_view authority = rest.substr(0, authority_end);
  std::string_view path_and_query = rest.substr(authority_end);
  if (authority.empty()) return config_issue();
  if (!ascii_iequals(scheme, "https")) return config_issue();
  // User information must be ruled out before split_host, which would take the text before the
  // first ":" for the host.
  if (authority.find('@') != std::string_view::npos) return config_issue();
  std::string_view port_part;
  std::optional<std::string_view> host = split_host(authority, port_part);
  if (!host) return config_issue();
  if (host->empty()) return config_issue();
  // Only a bare "/" may follow the authority, and it is not copied into the origin, so both
  // spellings give the same text.
  if (!path_and_query.empty() && path_and_query != "/") return config_issue();

  SyncConfig config;
  config.origin = "https://";
  for (char c : *host) config.origin += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (!port_part.empty()) {
    // Skips the ":" that split_host left in place. A colon with no digits after it gives an empty
    // text, which parse_port refuses.
    std::optional<unsigned> port = parse_port(port_part.substr(1));
    if (!port) return config_issue();
    // 443 is the default port of https, so it is left out, and naming it does not create a second
    // origin for the same server.
    if (*port != 443) config.origin += ":" + std::to_string(*port);
  }
  auto token_path = absolute_path(token_file);
  if (!token_path.ok()) return config_issue();
  config.token_file = std::move(token_path).value();
  if (ca_file) {
    auto ca_path = absolute_path(*ca_file);
    if (!ca_path.ok()) return config_issue();
    config.ca_file = std::move(ca_path).value();
  }
  return config;
}

Result<std::string, Issue> read_sync_token(const SyncConfig& config) {
  const Issue credentials = Issue::of(IssueKind::Credentials);
  std::optional<std::string> text = read_limited_file(config.token_file);
  if (!text || !is_valid_utf8(*text)) return err(credentials);
  // Trimming lets the file end in a line break. The view points into the local text, so the token
  // is copied on return.
  std::string_view token = trim_unicode_white_space(*text);
  if (token.empty()) return err(credentials);
  for (char c : token) {
    auto byte = static_cast<unsigned char>(c);
    // Leaves visible ASCII only. Trimming touched just the ends, so "ab c" still holds byte 32 and
    // is refused.
    if (byte < 33 || byte > 126) return err(credentials);
  }
  return std::string(token);
}

Result<std::optional<std::string>, Issue> read_sync_ca_file(const SyncConfig& config) {
  // No configured CA file is a success with an absent value; a configured file that cannot be read
  // is a Certificates issue. The bytes are returned without looking at their content.
  if (!config.ca_file) return std::optional<std::string>();
  std::optional<std::string> bytes = read_limited_file(*config.ca_file);
  if (!bytes) return err(Issue::of(IssueKind::Certificates));
  return std::optional<std::string>(std::move(bytes));
}

}  // namespace planner

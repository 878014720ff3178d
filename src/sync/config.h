#pragma once
// Where the owner synchronises to, from the environment: off, refused (a Config issue), or
// a server origin with the token file and the optional CA file. The files themselves are
// read at every exchange, so a replaced token takes effect without a restart.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/result.h"
#include "platform/environment.h"
#include "records/issue.h"

namespace planner {

struct SyncConfig {
  // "https://" and the lower-case host, then ":" and the port unless it is 443.
  std::string origin;
  // Absolute path of the file that holds the bearer token.
  std::string token_file;
  // Absolute path of a PEM file whose certificates are the only trusted roots.
  std::optional<std::string> ca_file;

  bool operator==(const SyncConfig&) const = default;
};

// The three states of the synchronisation setting.
class SyncSetting {
 public:
  static SyncSetting off() { return SyncSetting(std::monostate{}); }
  static SyncSetting refused(Issue issue) { return SyncSetting(issue); }
  static SyncSetting configured(SyncConfig config) { return SyncSetting(std::move(config)); }

  bool is_off() const { return std::holds_alternative<std::monostate>(state_); }
  // The configuration's problem, when it was refused.
  const Issue* issue() const { return std::get_if<Issue>(&state_); }
  // The configuration, when it names a usable server.
  const SyncConfig* config() const { return std::get_if<SyncConfig>(&state_); }
  // The configured origin, when there is one.
  std::optional<std::string> origin() const;

  bool operator==(const SyncSetting&) const = default;

 private:
  explicit SyncSetting(std::variant<std::monostate, Issue, SyncConfig> state) : state_(std::move(state)) {}
  std::variant<std::monostate, Issue, SyncConfig> state_;
};

// Reads QUENMARK_SYNC_URL, QUENMARK_TOKEN_FILE and QUENMARK_CA_CERT (an empty value counts
// as set). Neither of the first two set: off. Exactly one, a URL that is not UTF-8, or a
// refusal of parse_sync_origin: refused with Config. Never fails otherwise; reads no file.
SyncSetting sync_config_from_env(const Environment& env = process_environment);

// Checks the server URL and builds the configuration, making both paths absolute against
// the current directory. Refuses with Config (and says nothing of which rule failed): an
// empty token path; a fragment; a URL that is not "scheme://authority" with an optional
// path and query; a scheme other than https (any letter case); user information; an empty
// host; a path other than "/" or any query; a port that is not 1 to 65535; an empty CA path.
Result<SyncConfig, Issue> parse_sync_origin(std::string_view url, std::string_view token_file,
                                            std::optional<std::string_view> ca_file);

// The largest token or CA file read; a larger one (or an endless device) is refused
// unread as the problem of its kind.
inline constexpr std::size_t kSyncFileLimit = 1024 * 1024;

// The bearer token: the token file's text, trimmed of Unicode white space at both ends.
// Errors: Credentials when the file cannot be read, is larger than kSyncFileLimit, is not
// UTF-8, or the token is empty or holds a byte outside 33..126.
Result<std::string, Issue> read_sync_token(const SyncConfig& config);

// The bytes of the CA file; absent when none is configured. Errors: Certificates when the
// file cannot be read or is larger than kSyncFileLimit.
Result<std::optional<std::string>, Issue> read_sync_ca_file(const SyncConfig& config);

}  // namespace planner

/*
 * Carries one sync request through a single HTTPS transfer and turns what comes back into an
 * ExchangeResult. The token and the roots are read first, so an unusable file ends the exchange
 * before the module is loaded or anything is sent. The transfer struct is then filled with
 * pointers into local strings and handed to the module's function, and its out fields are read
 * back into an Answer. From there the status decides first and the body second.
 */
#include "https/https_exchange.h"

#include <openssl/crypto.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "codecs/json/document.h"
#include "codecs/sync/snapshot_json.h"
#include "https/builtin_roots.h"
#include "https/https_transfer.h"
#include "https/pem.h"
#include "platform/process_spawn.h"
#include "platform/shared_module.h"

namespace planner {

namespace {

constexpr std::string_view kSnapshotPath = "/api/snapshot";

ExchangeResult failed(IssueKind kind) { return ExchangeFailed{Issue::of(kind)}; }

// Overwrites its text on whichever path the scope is left. OPENSSL_cleanse is used because a plain
// memset just before destruction may be optimised away.
struct WipedString {
  std::string text;
  ~WipedString() {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  }
};

// What the transfer has seen of the answer.
struct Answer {
  bool head_done = false;
  long status = 0;
  std::string body;
  bool body_too_large = false;
};

// Has the plain function type the C boundary asks for; the sink is the Answer's body, so pieces
// are joined in the order they arrive.
void append_body(void* sink, const char* data, std::size_t size) {
  static_cast<std::string*>(sink)->append(data, size);
}

// The PEM text of the trusted roots: the CA file's certificates only, or the built-in set.
Result<std::string, Issue> trusted_roots(const SyncConfig& config) {
  auto file = read_sync_ca_file(config);
  if (!file.ok()) return err(file.error());
  // Only a configuration without a CA file falls back to the built-in set; a file that cannot be
  // used is an error.
  if (!file.value()) return std::string(builtin_root_certificates());
  auto certificates = read_pem_certificates(*file.value());
  if (!certificates.ok()) return err(certificates.error());
  // Writing the decoded certificates out anew leaves behind whatever else the file held, such as
  // comments or public keys.
  return pem_certificates_text(certificates.value());
}

// The status is judged before transfer_ok because the module itself cuts the transfer short at a
// final status other than 200. A 401 therefore arrives with transfer_ok false and must still
// become Http 401, not Protocol.
ExchangeResult read_answer(const ReadRequest& request, const Answer& answer, bool transfer_ok) {
  if (answer.status != 200) return ExchangeFailed{Issue::http(static_cast<std::uint16_t>(answer.status))};
  if (!transfer_ok || answer.body_too_large) return failed(IssueKind::Protocol);
  auto state = json::from_json<RemoteState>(answer.body);
  if (!state.ok()) return failed(IssueKind::Protocol);
  return Fetched{request.local, std::move(state).value()};
}

// Follows the same order as read_answer, but four refusals have results of their own: 400, 413 and
// 422 reject the write, 409 is a conflict. Their bodies are not needed.
ExchangeResult write_answer(const Answer& answer, bool transfer_ok) {
  switch (answer.status) {
    case 400:
    case 413:
    case 422:
      return WriteRejected{static_cast<std::uint16_t>(answer.status)};
    case 409:
      return WriteConflict{};
    case 200:
      break;
    default:
      return ExchangeFailed{Issue::http(static_cast<std::uint16_t>(answer.status))};
  }
  if (!transfer_ok || answer.body_too_large) return failed(IssueKind::Protocol);
  auto ack = json::from_json<WriteAck>(answer.body);
  if (!ack.ok()) return failed(IssueKind::Protocol);
  return Written{ack.value().revision};
}

}  // namespace

std::string https_module_path() {
  auto executable = posix::current_executable_path();
  if (!executable.ok()) return kHttpsModuleName;  // not absolute: refused when loaded
  return (std::filesystem::path(executable.value()).parent_path() / kHttpsModuleName).string();
}

ExchangeResult exchange_snapshot(SyncConfig config, ExchangeRequest request, const ExchangeLimits& limits) {
  return exchange_snapshot_with(https_module_path(), std::move(config), std::move(request), limits);
}

ExchangeResult exchange_snapshot_with(const std::string& module_path, SyncConfig config, ExchangeRequest request,
                                      const ExchangeLimits& limits) {
  auto token = read_sync_token(config);
  if (!token.ok()) return ExchangeFailed{token.error()};
  WipedString authorization{"Authorization: Bearer " + token.value()};
  // The header line now holds its own copy, so the token string is wiped before a later step can
  // return.
  OPENSSL_cleanse(token.value().data(), token.value().size());
  auto roots = trusted_roots(config);
  if (!roots.ok()) return ExchangeFailed{roots.error()};
  // Without the module no connection can be made.
  auto perform = posix::load_module_function(module_path, kHttpsPerformSymbol);
  if (!perform.ok()) return failed(IssueKind::Network);

  const auto* write = std::get_if<WriteRequest>(&request);
  const std::string url = config.origin + std::string(kSnapshotPath);
  std::string body;
  if (write) body = json::to_json(write->write, json::Layout::pretty);

  Answer answer;
  // The struct only borrows: url, authorization, body, roots and answer must all outlive the call
  // below.
  PlannerHttpsTransfer transfer{};
  transfer.url = url.c_str();
  transfer.authorization = authorization.text.c_str();
  transfer.content_type = write ? "Content-Type: application/json; charset=utf-8" : nullptr;
  transfer.upload = write ? body.data() : nullptr;
  transfer.upload_size = body.size();
  transfer.roots = roots.value().data();
  transfer.roots_size = roots.value().size();
  transfer.time_limit_ms = static_cast<long>(limits.time_limit.count());
  transfer.body_limit = write ? limits.ack_body_limit : limits.state_body_limit;
  transfer.body_sink = &answer.body;
  transfer.append_body = append_body;
  // The cast cannot be checked by the compiler, so the module's function and the
  // PlannerHttpsPerform type have to change together.
  switch (reinterpret_cast<PlannerHttpsPerform>(perform.value())(&transfer)) {
    case planner_https_ready:
      break;
    case planner_https_no_header:
      return failed(IssueKind::Credentials);
    default:
      return failed(IssueKind::Network);
  }
  answer.head_done = transfer.head_done != 0;
  answer.status = transfer.status;
  answer.body_too_large = transfer.body_too_large != 0;
  const bool transfer_ok = transfer.transfer_ok != 0;
  // A ready outcome only means that the transfer was attempted. After a refused connection or a
  // timeout before the head there is no status to judge.
  if (!answer.head_done) return failed(IssueKind::Network);
  if (write) return write_answer(answer, transfer_ok);
  return read_answer(std::get<ReadRequest>(request), answer, transfer_ok);
}

}  // namespace planner

#include "sync/https/https_exchange.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "codecs/json/document.h"
#include "codecs/sync/snapshot_json.h"
#include "sync/https/builtin_roots.h"
#include "sync/https/pem.h"

namespace planner {

namespace {

constexpr std::string_view kSnapshotPath = "/api/snapshot";

ExchangeResult failed(IssueKind kind) { return ExchangeFailed{Issue::of(kind)}; }

// libcurl's global set-up is not safe to run from two threads at once.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

// The header list holds the bearer token: wiped before it is freed.
struct HeaderListDeleter {
  void operator()(curl_slist* list) const {
    for (curl_slist* item = list; item != nullptr; item = item->next)
      OPENSSL_cleanse(item->data, std::strlen(item->data));
    curl_slist_free_all(list);
  }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct WipedString {
  std::string text;
  ~WipedString() {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  }
};

// What the transfer has seen of the answer.
struct Answer {
  CURL* handle = nullptr;
  std::size_t body_limit = 0;
  // The final (non-1xx) response head has been read completely.
  bool head_done = false;
  long status = 0;
  std::string body;
  bool body_too_large = false;
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& answer = *static_cast<Answer*>(user);
  const std::size_t length = size * count;
  const std::string_view line(data, length);
  if (answer.head_done || (line != "\r\n" && line != "\n")) return length;
  long status = 0;
  curl_easy_getinfo(answer.handle, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200) return length;  // an interim answer; the real head follows
  answer.head_done = true;
  answer.status = status;
  // Only a 200 answer's body is read; stopping here ends the transfer.
  if (status != 200) return 0;
  curl_off_t announced = -1;
  curl_easy_getinfo(answer.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced > 0 && static_cast<std::uint64_t>(announced) > answer.body_limit) {
    answer.body_too_large = true;
    return 0;
  }
  return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& answer = *static_cast<Answer*>(user);
  const std::size_t length = size * count;
  if (!answer.head_done || answer.status != 200) return 0;
  if (length > answer.body_limit - answer.body.size()) {
    answer.body_too_large = true;
    return 0;
  }
  answer.body.append(data, length);
  return length;
}

struct Upload {
  std::string_view rest;
};

std::size_t on_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& upload = *static_cast<Upload*>(user);
  const std::size_t length = std::min(size * count, upload.rest.size());
  std::memcpy(buffer, upload.rest.data(), length);
  upload.rest.remove_prefix(length);
  return length;
}

// The PEM text of the trusted roots: the CA file's certificates only, or the built-in set.
Result<std::string, Issue> trusted_roots(const SyncConfig& config) {
  auto file = read_sync_ca_file(config);
  if (!file.ok()) return err(file.error());
  if (!file.value()) return std::string(builtin_root_certificates());
  auto certificates = read_pem_certificates(*file.value());
  if (!certificates.ok()) return err(certificates.error());
  return pem_certificates_text(certificates.value());
}

// Settings that hold whatever the request: see the header for why each is there.
bool configure_transport(CURL* handle, const std::string& roots, const ExchangeLimits& limits) {
  curl_blob blob{const_cast<char*>(roots.data()), roots.size(), CURL_BLOB_COPY};
  bool ok = true;
  auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(handle, option, value) == CURLE_OK; };
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_VERBOSE, 0L);
  set(CURLOPT_PROTOCOLS_STR, "https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  set(CURLOPT_PROXY, "");
  set(CURLOPT_NOPROXY, "*");
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  set(CURLOPT_CAINFO_BLOB, &blob);
  set(CURLOPT_FORBID_REUSE, 1L);
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(limits.time_limit.count()));
  return ok;
}

ExchangeResult read_answer(const ReadRequest& request, const Answer& answer, bool transfer_ok) {
  if (answer.status != 200) return ExchangeFailed{Issue::http(static_cast<std::uint16_t>(answer.status))};
  if (!transfer_ok || answer.body_too_large) return failed(IssueKind::Protocol);
  auto state = json::from_json<RemoteState>(answer.body);
  if (!state.ok()) return failed(IssueKind::Protocol);
  return Fetched{request.local, std::move(state).value()};
}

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

ExchangeResult exchange_snapshot(SyncConfig config, ExchangeRequest request, const ExchangeLimits& limits) {
  auto token = read_sync_token(config);
  if (!token.ok()) return ExchangeFailed{token.error()};
  WipedString authorization{"Authorization: Bearer " + token.value()};
  OPENSSL_cleanse(token.value().data(), token.value().size());
  auto roots = trusted_roots(config);
  if (!roots.ok()) return ExchangeFailed{roots.error()};

  init_curl_once();
  EasyHandle handle(curl_easy_init());
  if (!handle) return failed(IssueKind::Network);
  CURL* easy = handle.get();
  if (!configure_transport(easy, roots.value(), limits)) return failed(IssueKind::Network);

  const auto* write = std::get_if<WriteRequest>(&request);
  HeaderList headers(curl_slist_append(nullptr, authorization.text.c_str()));
  if (!headers) return failed(IssueKind::Credentials);
  if (write && !curl_slist_append(headers.get(), "Content-Type: application/json; charset=utf-8")) {
    return failed(IssueKind::Network);
  }

  const std::string url = config.origin + std::string(kSnapshotPath);
  Answer answer;
  answer.handle = easy;
  answer.body_limit = write ? limits.ack_body_limit : limits.state_body_limit;
  std::string body;
  Upload upload;
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, &answer) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer) == CURLE_OK;
  if (ok && write) {
    body = json::to_json(write->write, json::Layout::pretty);
    upload.rest = body;
    ok = curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size())) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_READFUNCTION, on_upload) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_READDATA, &upload) == CURLE_OK;
  }
  if (!ok) return failed(IssueKind::Network);

  const bool transfer_ok = curl_easy_perform(easy) == CURLE_OK;
  if (!answer.head_done) return failed(IssueKind::Network);
  if (write) return write_answer(answer, transfer_ok);
  return read_answer(std::get<ReadRequest>(request), answer, transfer_ok);
}

}  // namespace planner

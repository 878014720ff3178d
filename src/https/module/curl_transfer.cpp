// The module "quenmark-https.so": one HTTPS transfer with libcurl.

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "https/https_transfer.h"

namespace {

// libcurl's global set-up is not safe to run from two threads at once.
void init_curl_once() {
  static std::once_flag once;
  // A thread that arrives while another is still in the set-up waits here until it has finished.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

// The header list holds the bearer token: wiped before it is freed.
struct HeaderListDeleter {
  // curl_slist_append copies its string, so this copy of the token is separate from the caller's
  // and the caller's wipe does not reach it.
  void operator()(curl_slist* list) const {
    for (curl_slist* item = list; item != nullptr; item = item->next)
      OPENSSL_cleanse(item->data, std::strlen(item->data));
    curl_slist_free_all(list);
  }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// State shared by the header and body callbacks of one transfer. body_size counts the bytes
// already handed to the sink, which keeps it from exceeding body_limit.
struct Answer {
  CURL* handle = nullptr;
  PlannerHttpsTransfer* transfer = nullptr;
  std::size_t body_size = 0;
};

// libcurl calls this once for each header line. Returning the line's length continues the
// transfer; returning 0 makes libcurl abort it with an error.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& answer = *static_cast<Answer*>(user);
  PlannerHttpsTransfer& transfer = *answer.transfer;
  const std::size_t length = size * count;
  const std::string_view line(data, length);
  // Nothing is decided until the blank line that ends a head. Once the final head is in, later
  // lines, such as the trailers of a chunked body, can no longer change the status.
  if (transfer.head_done || (line != "\r\n" && line != "\n")) return length;
  long status = 0;
  curl_easy_getinfo(answer.handle, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200) return length;  // an interim answer; the real head follows
  transfer.head_done = 1;
  transfer.status = status;
  // Only a 200 answer's body is read; stopping here ends the transfer.
  if (status != 200) return 0;
  // Stays negative when the answer announces no length; on_body then enforces the limit alone.
  curl_off_t announced = -1;
  curl_easy_getinfo(answer.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced > 0 && static_cast<std::uint64_t>(announced) > transfer.body_limit) {
    transfer.body_too_large = 1;
    return 0;
  }
  return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& answer = *static_cast<Answer*>(user);
  PlannerHttpsTransfer& transfer = *answer.transfer;
  const std::size_t length = size * count;
  if (!transfer.head_done || transfer.status != 200) return 0;
  // Compares with the room left rather than adding, so the sum cannot overflow. With a limit of
  // 1024 and 1000 bytes taken, a piece of 24 fits and one of 25 sets body_too_large, and none of
  // that piece is appended.
  if (length > transfer.body_limit - answer.body_size) {
    transfer.body_too_large = 1;
    return 0;
  }
  transfer.append_body(transfer.body_sink, data, length);
  answer.body_size += length;
  return length;
}

struct Upload {
  std::string_view rest;
};

// Hands out the next piece that fits libcurl's buffer. Once rest is empty it returns 0, which
// tells libcurl that the body is complete.
std::size_t on_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& upload = *static_cast<Upload*>(user);
  const std::size_t length = std::min(size * count, upload.rest.size());
  std::memcpy(buffer, upload.rest.data(), length);
  upload.rest.remove_prefix(length);
  return length;
}

// Settings that hold whatever the request: https only, HTTP/1.1, no proxy whatever the
// environment says, no redirects, peer and host verified against exactly the given roots.
bool configure_transport(CURL* handle, const PlannerHttpsTransfer& transfer) {
  // CURL_BLOB_COPY has libcurl keep its own copy of the roots; the const_cast is there only
  // because curl_blob's pointer is not const.
  curl_blob blob{const_cast<char*>(transfer.roots), transfer.roots_size, CURL_BLOB_COPY};
  bool ok = true;
  // After one failure ok stays false and the later options are skipped, so the set-up succeeds
  // only if every option was accepted. The value passes through a variadic call, so numbers must
  // be long, hence 1L.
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
  set(CURLOPT_TIMEOUT_MS, transfer.time_limit_ms);
  return ok;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int planner_https_perform_v1(PlannerHttpsTransfer* transfer) {
  // The out fields are cleared first, so that an early return leaves no earlier answer behind.
  transfer->head_done = 0;
  transfer->status = 0;
  transfer->transfer_ok = 0;
  transfer->body_too_large = 0;

  init_curl_once();
  EasyHandle handle(curl_easy_init());
  if (!handle) return planner_https_no_transport;
  CURL* easy = handle.get();
  if (!configure_transport(easy, *transfer)) return planner_https_no_transport;

  HeaderList headers(curl_slist_append(nullptr, transfer->authorization));
  // Reported apart from the other set-up failures, because the caller turns it into Credentials
  // instead of Network.
  if (!headers) return planner_https_no_header;
  // Appending to a list that is not empty keeps its first node, so headers still owns the whole
  // list, also when the append fails.
  if (transfer->content_type != nullptr && !curl_slist_append(headers.get(), transfer->content_type)) {
    return planner_https_no_transport;
  }

  // libcurl keeps only the addresses of answer and upload, so both must live until
  // curl_easy_perform returns.
  Answer answer{easy, transfer};
  Upload upload;
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, transfer->url) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, &answer) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer) == CURLE_OK;
  if (ok && transfer->upload != nullptr) {
    upload.rest = std::string_view(transfer->upload, transfer->upload_size);
    // CURLOPT_UPLOAD makes the request a PUT, and the known size lets libcurl send a
    // Content-Length instead of a chunked body.
    ok = curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(transfer->upload_size)) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_READFUNCTION, on_upload) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_READDATA, &upload) == CURLE_OK;
  }
  if (!ok) return planner_https_no_transport;

  // A callback that stops the transfer makes this 0 while head_done and status are already set.
  // The function still returns ready, and the caller judges the answer from the fields.
  transfer->transfer_ok = curl_easy_perform(easy) == CURLE_OK ? 1 : 0;
  return planner_https_ready;
}

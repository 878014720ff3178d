#pragma once
// The HTTPS transfer as the module "quenmark-https.so" performs it with libcurl. The module
// is loaded only when an exchange is made, so that no other process maps libcurl and the
// libraries it pulls in. The boundary is plain C data: the module links nothing of ours.

#include <cstddef>

extern "C" {

// One request and, once performed, what was seen of its answer.
struct PlannerHttpsTransfer {
  // In: the URL, the "Authorization: …" header line, the content type header line (null
  // for a GET), the body of a PUT (null for a GET), the PEM text of the trusted roots, the
  // limit of the whole transfer and of the body read.
  const char* url;
  const char* authorization;
  const char* content_type;
  const char* upload;
  std::size_t upload_size;
  const char* roots;
  std::size_t roots_size;
  long time_limit_ms;
  std::size_t body_limit;
  // In: where the body of a 200 answer goes, in pieces (never more than body_limit in all).
  void* body_sink;
  void (*append_body)(void* body_sink, const char* data, std::size_t size);
  // Out: whether the final response head was read, its status, whether the transfer ended
  // without error, whether the body would have exceeded body_limit.
  int head_done;
  long status;
  int transfer_ok;
  int body_too_large;
};

// Outcomes of the function before any answer is considered.
enum PlannerHttpsSetup { planner_https_ready = 0, planner_https_no_transport = 1, planner_https_no_header = 2 };

// Performs the transfer and fills its out fields; planner_https_no_transport when the
// transport could not be set up, planner_https_no_header when the authorization header
// could not be held.
typedef int (*PlannerHttpsPerform)(PlannerHttpsTransfer* transfer);
}

namespace planner {

// The file name of the module, which lies beside the executable, and its function's name.
inline constexpr const char* kHttpsModuleName = "quenmark-https.so";
inline constexpr const char* kHttpsPerformSymbol = "planner_https_perform_v1";

}  // namespace planner

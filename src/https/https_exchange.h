#pragma once
// One HTTPS exchange of the server's snapshot: GET or PUT of /api/snapshot under the
// configured origin, with the bearer token and the trusted roots read afresh each time.

#include <chrono>
#include <cstddef>
#include <string>

#include "sync/config.h"
#include "sync/exchange.h"

namespace planner {

// Bounds of one exchange; the defaults are the protocol's.
struct ExchangeLimits {
  // From name resolution to the end of the response body.
  std::chrono::milliseconds time_limit{10'000};
  // Body of a 200 answer to a GET (a server state).
  std::size_t state_body_limit = 17'825'792;
  // Body of a 200 answer to a PUT (an acknowledgement).
  std::size_t ack_body_limit = 1'024;
};

// Performs the request over a new connection (HTTP/1.1, https only, no proxy whatever the
// environment says, redirects not followed, peer and host verified against exactly the CA
// file's certificates or, without one, the built-in roots). Blocks for at most the time
// limit. Never fails otherwise than as ExchangeFailed with: Credentials (token file),
// Certificates (CA file), Network (anything before a response head), Http with the
// status (an answer the request does not expect), Protocol (an unreadable 200 body).
// The transfer itself is made by the module "quenmark-https.so" beside the executable,
// loaded at the first exchange; without a loadable module the exchange fails with Network.
ExchangeResult exchange_snapshot(SyncConfig config, ExchangeRequest request, const ExchangeLimits& limits = {});

// The same with the module at `module_path` (absolute).
ExchangeResult exchange_snapshot_with(const std::string& module_path, SyncConfig config, ExchangeRequest request,
                                      const ExchangeLimits& limits = {});

// Where exchange_snapshot looks for the module: beside the running executable.
std::string https_module_path();

}  // namespace planner

#pragma once
// The synchronisation status, a viewed pair and the receipts of a recorded choice or a
// written export, as text or JSON.

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "cli/args/cli.h"
#include "cli/output/diagnostics.h"
#include "codecs/json/writer.h"
#include "records/sync_status.h"

namespace planner::cli {

// "Local" or "Server", as text output and receipts write a side.
const char* side_label(SideChoice side);
// "local" or "server", as JSON writes a side.
std::string_view side_json_name(SideChoice side);

// The status lines (origin, issue, base revision, pending write, rejected write, one line
// per archived pair with origins in byte order) and, when the review holds a pair, its two
// plans as pretty JSON. Gives the first write failure.
Status<std::string> write_sync_status_text(const SyncReview& review, json::ByteSink& out);
// The review on standard output, compact JSON or text; 1 after an `output_error` when it
// could not be written, else 0.
int print_sync_status(bool json, const SyncReview& review);

// What a receipt confirms: a recorded choice, or with a path an export written there.
struct SyncReceipt {
  sync::Pair pair;
  SideChoice side = SideChoice::Local;
  std::optional<std::string> path;  // exports only, as typed
  bool operator==(const SyncReceipt&) const = default;
};

// The receipt object's members: effect, index, origin, pair_id, path (exports), side.
DiagnosticFields sync_receipt_fields(const SyncReceipt& receipt);
// "Recorded Server choice for O #0" or "Exported Local of O #0 to PATH".
std::string sync_receipt_text(const SyncReceipt& receipt);
// What the user should check when the receipt could not be written.
const char* sync_receipt_advice(const SyncReceipt& receipt);

// The receipt on standard output; when it cannot be written, a `committed_output_error` on
// standard error (the choice or the file stands) and 1; else 0.
int print_sync_receipt(bool json, const sync::Pair& pair, SideChoice side, const std::optional<std::string>& path);
// Nothing and 0 without a failure; otherwise the `committed_output_error` diagnostic built
// from the receipt, the failure's text and the advice, on standard error, and 1.
int print_sync_committed_output_error(const std::optional<std::string>& io_error, bool json, DiagnosticFields receipt,
                                      std::string_view receipt_text, std::string_view advice);

}  // namespace planner::cli

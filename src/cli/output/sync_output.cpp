/*
 * Renders the synchronisation status, a viewed pair and receipts, and writes them to standard
 * output. Status text goes piece by piece into a sink, stopping at the first failed write. A
 * receipt is first turned into a field list and a sentence, and both are kept until the write is
 * known to have succeeded, since the failure diagnostic is built from them. A failed status print
 * is a plain output error, but a failed receipt print says what has already been done.
 */
#include "cli/output/sync_output.h"

#include "cli/args/value_parsers.h"
#include "cli/output/fd_output.h"
#include "cli/output/stdout_result.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/sync_status_json.h"
#include "platform/fd_stream.h"
#include "records/issue_message.h"

namespace planner::cli {
namespace {

std::string pair_line(std::string_view label, const std::string& origin, std::size_t index, std::uint64_t revision) {
  return std::string(label) + ": " + origin + " #" + std::to_string(index) + " (server revision " +
         std::to_string(revision) + ")\n";
}

// The index alone does not identify a pair, since each origin counts its pairs from 0: with origin
// a configured and conflict 1, pair 1 of a is active but pair 1 of b is not. Each optional is
// tested before it is read, so an unset origin or conflict gives false.
bool is_active_pair(const SyncStatus& status, const std::string& origin, std::size_t index) {
  return status.origin && *status.origin == origin && status.conflict && *status.conflict == index;
}

// The status lines before the viewed pair.
std::string status_lines(const SyncStatus& status) {
  // Origin and pending write have a line in every case; issue, revision and rejection are left out
  // when unset.
  std::string out = status.origin ? "Sync origin: " + *status.origin + "\n" : "No sync origin configured\n";
  if (status.issue) out += "Sync issue: " + issue_message(*status.issue) + "\n";
  if (status.revision) out += "Base revision: " + std::to_string(*status.revision) + "\n";
  out += status.pending ? "Pending write: true\n" : "Pending write: false\n";
  if (status.rejected) out += "Write rejected: HTTP " + std::to_string(*status.rejected) + "\n";
  // std::map keeps the origins in ascending byte order.
  for (const auto& [origin, revisions] : status.copies)
    for (std::size_t i = 0; i < revisions.size(); ++i)
      out += pair_line(is_active_pair(status, origin, i) ? "Active conflict" : "Saved pair", origin, i, revisions[i]);
  return out;
}

Status<std::string> write_side(json::ByteSink& out, std::string_view label, const Plan& plan) {
  PLANNER_TRY(out.write(std::string(label) + ":\n"));
  PLANNER_TRY(plan_json::serialize_plan_file(plan, out));
  // The serialised plan does not end its last line, so the line end is added here; otherwise the
  // next label would run on after the closing brace.
  return out.write("\n");
}

}  // namespace

const char* side_label(SideChoice side) { return side == SideChoice::Local ? "Local" : "Server"; }

// The order of kSideNames matters: entry 0 must be the local name and entry 1 the server's.
std::string_view side_json_name(SideChoice side) { return kSideNames[side == SideChoice::Local ? 0 : 1]; }

Status<std::string> write_sync_status_text(const SyncReview& review, json::ByteSink& out) {
  PLANNER_TRY(out.write(status_lines(review.status)));
  if (!review.pair) return Unit{};
  const ReviewedPair& pair = *review.pair;
  const std::string heading =
      "Viewing " + pair.origin + " #" + std::to_string(pair.index) + " (pair ID " + pair.pair_id + "):\n";
  PLANNER_TRY(out.write(heading));
  PLANNER_TRY(write_side(out, "Local", pair.local));
  return write_side(out, "Server", pair.server);
}

int print_sync_status(bool json, const SyncReview& review) {
  auto written = write_stdout_result(
      json, [&](json::Writer& w) { json::Codec<SyncReview>::write(w, review); },
      [&](FdOutput& out) { return write_sync_status_text(review, out); });
  if (written.ok()) return 0;
  print_output_error(json, written.error());
  return 1;
}

DiagnosticFields sync_receipt_fields(const SyncReceipt& receipt) {
  // The path decides the effect: with one the receipt is an export, without one a recorded choice.
  // The path is appended after side, and sorting at print time puts it in its place.
  DiagnosticFields fields = {
      {"effect", std::string(receipt.path ? "exported" : "resolved")},
      {"index", receipt.pair.index},
      {"origin", receipt.pair.origin},
      {"pair_id", receipt.pair.pair_id},
      {"side", std::string(side_json_name(receipt.side))},
  };
  if (receipt.path) fields.emplace_back("path", *receipt.path);
  return fields;
}

std::string sync_receipt_text(const SyncReceipt& receipt) {
  const std::string pair = receipt.pair.origin + " #" + std::to_string(receipt.pair.index);
  if (receipt.path) return "Exported " + std::string(side_label(receipt.side)) + " of " + pair + " to " + *receipt.path;
  return "Recorded " + std::string(side_label(receipt.side)) + " choice for " + pair;
}

const char* sync_receipt_advice(const SyncReceipt& receipt) {
  return receipt.path ? "Check the exported file." : "Check sync status before taking further action.";
}

int print_sync_receipt(bool json, const sync::Pair& pair, SideChoice side, const std::optional<std::string>& path) {
  const SyncReceipt receipt{pair, side, path};
  DiagnosticFields fields = sync_receipt_fields(receipt);
  const std::string text = sync_receipt_text(receipt);
  std::optional<std::string> failure;
  {
    FdOutput out(posix::kStandardOutput);
    auto written = out.write((json ? sorted_object_json(fields) : text) + "\n");
    // The receipt may still sit in the buffer after write(), so a full disk can show up first at
    // the flush. The error text is copied out because the status ends with this block.
    if (written.ok()) written = out.flush();
    if (!written.ok()) failure = written.error();
  }
  return print_sync_committed_output_error(failure, json, std::move(fields), text, sync_receipt_advice(receipt));
}

int print_sync_committed_output_error(const std::optional<std::string>& io_error, bool json, DiagnosticFields receipt,
                                      std::string_view receipt_text, std::string_view advice) {
  if (!io_error) return 0;
  // The advice brings its own full stop, while the receipt text and the error text get theirs
  // here.
  std::string message =
      std::string(receipt_text) + ". Writing the confirmation failed: " + *io_error + ". " + std::string(advice);
  receipt.emplace_back("code", std::string("committed_output_error"));
  receipt.emplace_back("message", std::move(message));
  write_stderr(diagnostic_text(json, std::move(receipt)));
  return 1;
}

}  // namespace planner::cli

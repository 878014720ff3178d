/*
 * Turns a parsed sync command into one owner request, a review or a resolve, and prints the
 * answer. An export is a status command whose review comes first: the ID check and the written
 * plan both use that one reply, so they cannot disagree. Errors from the owner are returned
 * unprinted, while refusals found here are printed and become exit status 1.
 */
#include "cli/sync_runner.h"

#include "base/check.h"
#include "cli/output/diagnostics.h"
#include "cli/output/sync_output.h"
#include "profile/profile_loading.h"

namespace planner::cli {
namespace {

Resolution resolution_of(SideChoice side) { return side == SideChoice::Local ? Resolution::Local : Resolution::Server; }

Result<int, LocalError> run_resolve(bool json, const sync::Resolve& resolve, const OwnerChannel& owner) {
  const sync::Pair& pair = resolve.pair;
  auto resolved = owner.resolve(PairChoice{pair.origin, pair.index, pair.pair_id, resolution_of(resolve.side)});
  // A refused choice returns here, so the receipt below is printed only after the owner accepted
  // it.
  PLANNER_TRY(resolved);
  return print_sync_receipt(json, pair, resolve.side, std::nullopt);
}

// Writes the chosen side of the reviewed pair to a new file at the path as typed, never
// into the profile's own directory.
int run_export(bool json, const sync::StatusArgs& args, const ReviewedPair& pair, const OwnerChannel& owner) {
  // The pair must still be the one the user reviewed: "pair-1" typed for a pair now called
  // "pair-2" ends here, before a file is created.
  if (!args.pair_id || *args.pair_id != pair.pair_id) {
    print_diagnostic(json, "conflict", "Saved pair changed. Review sync status again.");
    return 1;
  }
  const SideChoice side = *args.export_side;
  const std::string& path = *args.output;
  auto written = write_plan_copy(path, side == SideChoice::Local ? pair.local : pair.server, owner.profile_identity());
  if (!written.ok()) {
    const IoError* io = written.error().io_error();
    // A failure that carries no IoError, or one of another kind, becomes export_error.
    const bool exists = io != nullptr && io->kind() == IoErrorKind::AlreadyExists;
    print_diagnostic(json, exists ? "file_exists" : "export_error", path + ": " + written.error().display());
    return 1;
  }
  return print_sync_receipt(json, sync::Pair{pair.origin, pair.index, pair.pair_id}, side, path);
}

Result<int, LocalError> run_status(bool json, const sync::StatusArgs& args, const OwnerChannel& owner) {
  std::optional<PairTarget> target;
  // An origin or an index alone leaves the target empty, which asks for the active pair.
  if (args.origin && args.index) target = PairTarget{*args.origin, *args.index};
  auto reply = owner.review(target);
  PLANNER_TRY(reply);
  const SyncReview& review = reply->value;
  if (target && !review.pair) {
    print_diagnostic(json, "copy_not_found", "No saved pair with this origin and index");
    return 1;
  }
  if (!args.export_side || !args.output) return print_sync_status(json, review);
  // The dereference below relies on this, since a review without a target may hold no pair.
  PLANNER_CHECK(review.pair.has_value(), "export requires an explicit existing pair");
  return run_export(json, args, *review.pair, owner);
}

}  // namespace

Result<int, LocalError> run_sync_command(bool json, const SyncCommand& command, const OwnerChannel& owner) {
  if (const auto* resolve = std::get_if<sync::Resolve>(&command)) return run_resolve(json, *resolve, owner);
  return run_status(json, std::get<sync::Status>(command).args, owner);
}

}  // namespace planner::cli

/*
 * Drives sync status, export and resolve against a FakeOwner and checks the exit status and both
 * output streams. Most tests go through run(), which uses the full command runner and prints a
 * returned owner error; the tests that make standard output fail call run_sync_command directly.
 * The fake records the reviews and resolutions it receives, so a test can also tell which requests
 * were sent. Exports write real files below a temporary directory.
 */
#include "cli/sync_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/output/printers.h"
#include "cli/runner.h"
#include "client/testing/fake_owner.h"
#include "profile/profile_loading.h"
#include "tests/support/capture_streams.h"

namespace planner::cli {
namespace {

namespace fs = std::filesystem;
using planner::testing::FakeOwner;
using testing::TemporaryDirectory;
using testing::with_streams;

constexpr const char* kOrigin = "https://sync.example";

// An owner configured for kOrigin with three archived pairs, the middle one active.
FakeOwner owner_with_pairs() {
  FakeOwner owner;
  SyncStatus& status = owner.sync_review.status;
  status.origin = kOrigin;
  status.conflict = 1;
  status.active_pair_id = "pair-1";
  // The two lists run in step: index 1 is server revision 11 with the ID "pair-1", so the status
  // output shows #1 as the active conflict and #0 and #2 as saved pairs.
  status.copies = {{kOrigin, {10, 11, 12}}};
  status.copy_ids = {{kOrigin, {"pair-0", "pair-1", "pair-2"}}};
  return owner;
}

// The owner's review holds the pair at index 2, whose sides differ.
FakeOwner owner_viewing_pair() {
  FakeOwner owner = owner_with_pairs();
  // The sides differ in next_id, 5 for local and 8 for server, which is how the tests recognise
  // the side that was viewed or exported.
  Plan local;
  local.next_id = 5;
  Plan server;
  server.next_id = 8;
  owner.sync_review.pair = ReviewedPair{kOrigin, 2, "pair-2", 12, local, server};
  return owner;
}

// Side, pair ID and output stay empty, so run_status prints the review and never gets to the
// export.
sync::StatusArgs target(std::uint64_t index) { return sync::StatusArgs{kOrigin, index, {}, {}, {}}; }

// The index is fixed at 2 to match the pair in owner_viewing_pair(); a test varies the side, the
// typed ID and the path.
sync::StatusArgs export_args(SideChoice side, std::string pair_id, std::string output) {
  return sync::StatusArgs{kOrigin, 2, side, std::move(pair_id), std::move(output)};
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the command through the full runner, printing a returned owner error as start-up does.
Outcome run(bool json, SyncCommand command, FakeOwner& owner, const TemporaryDirectory& scratch) {
  // Standard output goes to a file that is read back after with_streams returns; the error text
  // comes back from with_streams itself.
  const std::string out = (scratch.path() / "stdout").string();
  auto [status, errors] = with_streams(out, scratch, [&] {
    // The date is fixed so that no result depends on the day the test runs.
    auto result = run_cli_command(Cli{json, CliCommand(std::move(command))}, owner, Date::ymd(2025, 1, 1));
    return result.ok() ? *result : print_local_error(json, result.error());
  });
  return Outcome{status, testing::read_file(out), errors};
}

// Sorted because directory_iterator gives entries in no specified order and callers compare the
// whole list.
std::vector<std::string> directory_entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The first command names no pair, and a review without one is then a normal answer with status 0.
// The second names index 2 and must pass exactly that target on to the owner.
TEST(SyncStatusCommand, ReviewsWithTheTargetOnlyWhenBothAreGiven) {
  TemporaryDirectory scratch;
  FakeOwner owner = owner_with_pairs();
  Outcome bare = run(false, sync::Status{}, owner, scratch);
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.out,
            "Sync origin: https://sync.example\nPending write: false\n"
            "Saved pair: https://sync.example #0 (server revision 10)\n"
            "Active conflict: https://sync.example #1 (server revision 11)\n"
            "Saved pair: https://sync.example #2 (server revision 12)\n");
  EXPECT_EQ(bare.err, "");

  // The new fake also replaces the recorded reviews, so the list checked at the end holds the
  // second command's request alone.
  owner = owner_viewing_pair();
  Outcome viewed = run(true, sync::Status{target(2)}, owner, scratch);
  EXPECT_EQ(viewed.status, 0);
  EXPECT_NE(viewed.out.find(",\"pair\":{\"origin\":\"https://sync.example\",\"index\":2,\"pair_id\":\"pair-2\","
                            "\"remote_revision\":12,\"local\":{\"version\":1,\"next_id\":5,"),
            std::string::npos)
      << viewed.out.substr(0, 400);
  EXPECT_TRUE(viewed.out.ends_with("}}\n"));
  EXPECT_EQ(owner.reviews, (std::vector<std::optional<PairTarget>>{PairTarget{kOrigin, 2}}));
}

// The fake's review has no pair and is not an error; run_status makes it a failure because a
// target was named. Index 5 lies past the three pairs, 0 to 2.
TEST(SyncStatusCommand, MissingPairIsCopyNotFound) {
  TemporaryDirectory scratch;
  for (bool json : {false, true}) {
    FakeOwner owner = owner_with_pairs();
    Outcome outcome = run(json, sync::Status{target(5)}, owner, scratch);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, json ? "{\"code\":\"copy_not_found\",\"message\":\"No saved pair with this origin and "
                                  "index\"}\n"
                                : "No saved pair with this origin and index\n");
  }
}

// The error travels back as a result. Both the JSON line and the status 1 come from
// print_local_error in run(), so a second line here would mean the command had printed it too.
TEST(SyncStatusCommand, OwnerErrorsReachTheCallerUnprinted) {
  TemporaryDirectory scratch;
  FakeOwner owner;
  owner.error = LocalError::unavailable("no owner");
  Outcome outcome = run(true, sync::Status{}, owner, scratch);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "{\"code\":\"unavailable\",\"message\":\"no owner\"}\n");
}

TEST(SyncExport, WritesTheChosenSideAsANewPrettyPlanFile) {
  TemporaryDirectory scratch;
  const fs::path dir = scratch.path() / "exports";
  fs::create_directory(dir);
  struct Case {
    SideChoice side;
    std::uint64_t next_id;
    bool json;
    const char* receipt;
  };
  // Each case ties a side to the next_id that only that side has, so exporting the wrong side
  // fails on the number.
  const std::vector<Case> cases = {
      {SideChoice::Local, 5, false, "Exported Local of https://sync.example #2 to {}\n"},
      {SideChoice::Server, 8, true,
       "{\"effect\":\"exported\",\"index\":2,\"origin\":\"https://"
       "sync.example\",\"pair_id\":\"pair-2\",\"path\":\"{}\","
       "\"side\":\"server\"}\n"},
  };
  for (const Case& c : cases) {
    FakeOwner owner = owner_viewing_pair();
    // Each case needs its own file name, because an export refuses a path that already exists.
    const std::string path = (dir / (c.json ? "server.json" : "local.json")).string();
    Outcome outcome = run(c.json, sync::Status{export_args(c.side, "pair-2", path)}, owner, scratch);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::string receipt = c.receipt;
    // The path is known only at run time, so it replaces the two characters "{}" in the expected
    // text.
    receipt.replace(receipt.find("{}"), 2, path);
    EXPECT_EQ(outcome.out, receipt);
    EXPECT_EQ(outcome.err, "");
    const std::string written = testing::read_file(path);
    // The prefix pins the line breaks and the two-space indentation; reading the file back below
    // shows that it also loads as a plan.
    EXPECT_TRUE(written.starts_with("{\n  \"version\": 1,\n  \"next_id\": " + std::to_string(c.next_id) + ",\n"))
        << written.substr(0, 100);
    auto plan = read_plan_file(path);
    ASSERT_TRUE(plan.ok()) << plan.error().display();
    EXPECT_EQ(plan->next_id, c.next_id);
    // An export must not settle the conflict, so the owner sees no resolution.
    EXPECT_TRUE(owner.resolutions.empty());
  }
  // The exact list also shows that no helper file is left beside the two exports.
  EXPECT_EQ(directory_entries(dir), (std::vector<std::string>{"local.json", "server.json"}));
}

TEST(SyncExport, RelativePathIsTheCommandLinesAndStaysAsTyped) {
  TemporaryDirectory scratch;
  const fs::path previous = fs::current_path();
  fs::current_path(scratch.path());
  FakeOwner owner = owner_viewing_pair();
  Outcome outcome = run(false, sync::Status{export_args(SideChoice::Server, "pair-2", "copy.json")}, owner, scratch);
  // The working directory belongs to the whole process, so it is restored right after the command,
  // before any check and before other tests run.
  fs::current_path(previous);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "Exported Server of https://sync.example #2 to copy.json\n");
  EXPECT_TRUE(fs::exists(scratch.path() / "copy.json"));
}

// Each case must fail with status 1, leave standard output empty and send no resolution. The cases
// share one directory, so the two checks after the loop cover them together.
TEST(SyncExport, RefusalsWriteNothing) {
  TemporaryDirectory scratch;
  const fs::path dir = scratch.path() / "exports";
  fs::create_directory(dir);
  const std::string existing = (dir / "existing.json").string();
  std::ofstream(existing) << "keep me";
  const std::string fresh = (dir / "fresh.json").string();
  const std::string no_folder = (dir / "missing" / "x.json").string();
  struct Case {
    const char* name;
    sync::StatusArgs args;
    bool json;
    std::string diagnostic;
    // When set, the fake owner reports the exports directory itself as its profile directory.
    bool exports_are_the_profile = false;
  };
  // "pair-1" and "PAIR-2" both fail against "pair-2": the ID comparison is exact, including case.
  // The last path goes through ".." and so differs in text from the directory it leads to;
  // refusing it takes the directory's identity, not a comparison of path strings.
  const std::vector<Case> cases = {
      {"pair changed", export_args(SideChoice::Local, "pair-1", fresh), false,
       "Saved pair changed. Review sync status again.\n"},
      {"pair changed, json", export_args(SideChoice::Local, "PAIR-2", fresh), true,
       "{\"code\":\"conflict\",\"message\":\"Saved pair changed. Review sync status again.\"}\n"},
      {"target exists", export_args(SideChoice::Server, "pair-2", existing), false,
       existing + ": File exists (os error 17)\n"},
      {"target exists, json", export_args(SideChoice::Local, "pair-2", existing), true,
       "{\"code\":\"file_exists\",\"message\":\"" + existing + ": File exists (os error 17)\"}\n"},
      {"no folder", export_args(SideChoice::Local, "pair-2", no_folder), true,
       "{\"code\":\"export_error\",\"message\":\"" + no_folder + ": No such file or directory (os error 2)\"}\n"},
      {"inside the profile", export_args(SideChoice::Local, "pair-2", (dir / ".." / "exports" / "fresh.json").string()),
       false, (dir / ".." / "exports" / "fresh.json").string() + ": destination is inside the profile directory\n",
       true},
  };
  for (const Case& c : cases) {
    FakeOwner owner = owner_viewing_pair();
    if (c.exports_are_the_profile) owner.profile = profile_directory_identity(dir.string()).value().identity();
    Outcome outcome = run(c.json, sync::Status{c.args}, owner, scratch);
    EXPECT_EQ(outcome.status, 1) << c.name;
    EXPECT_EQ(outcome.out, "") << c.name;
    EXPECT_EQ(outcome.err, c.diagnostic) << c.name;
    EXPECT_TRUE(owner.resolutions.empty()) << c.name;
  }
  // The old content must survive, not just the name: a refused export may not truncate the file
  // first.
  EXPECT_EQ(testing::read_file(existing), "keep me");
  EXPECT_EQ(directory_entries(dir), std::vector<std::string>{"existing.json"});
}

// Every write to /dev/full fails for lack of space. The plan file is written before the receipt,
// so the failed receipt gives status 1 while the file stays, and the message sends the user to
// look at it.
TEST(SyncExport, UnwritableReceiptStillLeavesTheFile) {
  TemporaryDirectory scratch;
  const std::string path = (scratch.path() / "copy.json").string();
  FakeOwner owner = owner_viewing_pair();
  auto [status, errors] = with_streams("/dev/full", scratch, [&] {
    auto result = run_sync_command(false, sync::Status{export_args(SideChoice::Local, "pair-2", path)}, owner);
    // An owner error becomes -1, which cannot be mistaken for the expected 1.
    return result.ok() ? *result : -1;
  });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(errors.ends_with("Writing the confirmation failed: No space left on device. Check the exported file.\n"))
      << errors;
  EXPECT_TRUE(fs::exists(path));
}

// The side typed by the user must reach the owner as the matching Resolution, together with the
// origin, index and pair ID unchanged.
TEST(SyncResolve, SendsTheChoiceAndPrintsTheReceipt) {
  TemporaryDirectory scratch;
  struct Case {
    SideChoice side;
    Resolution sent;
    bool json;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {SideChoice::Server, Resolution::Server, false, "Recorded Server choice for https://sync.example #1\n"},
      {SideChoice::Local, Resolution::Local, true,
       "{\"effect\":\"resolved\",\"index\":1,\"origin\":\"https://sync.example\",\"pair_id\":\"pair-1\","
       "\"side\":\"local\"}\n"},
  };
  for (const Case& c : cases) {
    FakeOwner owner = owner_with_pairs();
    Outcome outcome = run(c.json, sync::Resolve{sync::Pair{kOrigin, 1, "pair-1"}, c.side}, owner, scratch);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, c.printed);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(owner.resolutions, (std::vector<PairChoice>{PairChoice{kOrigin, 1, "pair-1", c.sent}}));
    // Resolving sends the typed pair directly; comparing its ID is left to the owner, so no review
    // comes first.
    EXPECT_TRUE(owner.reviews.empty());
  }
}

// The code is conflict, as for an export of a changed pair, but the text is the owner error's own
// and not the "Saved pair changed" message of run_export.
TEST(SyncResolve, RefusalIsTheOwnersConflict) {
  TemporaryDirectory scratch;
  FakeOwner owner = owner_with_pairs();
  owner.error = LocalError::conflict(Marker{});
  Outcome outcome = run(true, sync::Resolve{sync::Pair{kOrigin, 0, "pair-0"}, SideChoice::Server}, owner, scratch);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "{\"code\":\"conflict\",\"message\":\"workspace changed since it was read\"}\n");
}

// The owner has already taken the choice when the receipt fails, so the error code says the effect
// is committed. The single recorded resolution shows that the request was sent once and not
// repeated.
TEST(SyncResolve, UnwritableReceiptIsACommittedOutputError) {
  TemporaryDirectory scratch;
  FakeOwner owner = owner_with_pairs();
  auto [status, errors] = with_streams("/dev/full", scratch, [&] {
    auto result = run_sync_command(true, sync::Resolve{sync::Pair{kOrigin, 1, "pair-1"}, SideChoice::Server}, owner);
    return result.ok() ? *result : -1;
  });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(errors.starts_with("{\"code\":\"committed_output_error\",\"effect\":\"resolved\",")) << errors;
  EXPECT_EQ(owner.resolutions.size(), 1u);
}

}  // namespace
}  // namespace planner::cli

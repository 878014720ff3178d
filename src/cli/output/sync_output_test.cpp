/*
 * Checks the status text, the review's JSON, receipts and their failure diagnostics against exact
 * output. Text tests collect the status in a string sink; print tests run under with_streams,
 * which gives back the exit status and what went to standard error. Output to a scratch file shows
 * the successful form, and output to /dev/full, where Linux fails writes for lack of space, shows
 * the failure path. conflicted_status() and viewed_pair() agree with each other: both name pair 1
 * of the same origin, with ID p1.
 */
#include "cli/output/sync_output.h"

#include <gtest/gtest.h>

#include <string>

#include "codecs/plan/plan_json.h"
#include "model/language.h"
#include "tests/support/capture_streams.h"

namespace planner::cli {
namespace {

using testing::TemporaryDirectory;
using testing::with_streams;

using json::StringSink;

std::string status_text(const SyncReview& review) {
  StringSink sink;
  EXPECT_TRUE(write_sync_status_text(review, sink).ok());
  return sink.text;
}

// Expected plan text comes from the plan codec, so the tests using it check where the plans appear
// and how they are framed, not the plan's own fields.
std::string pretty(const Plan& plan) {
  std::string out;
  json::Writer w(out, json::Layout::pretty);
  json::Codec<Plan>::write(w, plan);
  return out;
}

// Configured for https://a, whose pair 1 is the active conflict; b has pairs too.
SyncStatus conflicted_status() {
  SyncStatus status;
  status.generation = 3;
  status.origin = "https://a";
  status.issue = Issue::http(503);
  status.revision = 7;
  status.pending = true;
  status.rejected = 409;
  // Index 1 under the configured origin: revision 5 in copies, and the same ID p1 in copy_ids as
  // in active_pair_id.
  status.conflict = 1;
  status.active_pair_id = "p1";
  // The keys are listed out of order and must print by byte value: capital B (0x42) comes before a
  // (0x61), which comes before b (0x62).
  status.copies = {{"https://b", {8, 9}}, {"https://a", {4, 5, 6}}, {"https://B", {2}}};
  status.copy_ids = {{"https://b", {"q0", "q1"}}, {"https://a", {"p0", "p1", "p2"}}, {"https://B", {"r0"}}};
  return status;
}

ReviewedPair viewed_pair() {
  Plan server;
  // A next_id of its own makes the server plan differ from the default local one, so swapped sides
  // would fail the comparison.
  server.next_id = 9;
  return ReviewedPair{"https://a", 1, "p1", 5, Plan{}, server};
}

TEST(SyncStatusText, LinesInOrderWithOnlyTheConfiguredActivePairMarked) {
  // The issue line is expected in English, so the language is set rather than left to whatever is
  // in force.
  apply_language(Language::English);
  struct Case {
    const char* name;
    SyncStatus status;
    std::string text;
  };
  SyncStatus unconfigured;
  unconfigured.copies = {{"https://z", {1}}, {"https://a", {4, 5}}};
  unconfigured.conflict = 1;  // without an origin no pair is the active one
  SyncStatus other_origin = conflicted_status();
  // The active pair moves to index 0 of another origin, and index 0 of the first origin must stay
  // a saved pair, which shows that the origin is compared too. The optional fields reset below
  // lose their lines, while a false pending write keeps its own.
  other_origin.origin = "https://b";
  other_origin.conflict = 0;
  other_origin.issue.reset();
  other_origin.revision.reset();
  other_origin.rejected.reset();
  other_origin.pending = false;
  const std::vector<Case> cases = {
      {"nothing configured", SyncStatus{}, "No sync origin configured\nPending write: false\n"},
      {"unconfigured with pairs", unconfigured,
       "No sync origin configured\nPending write: false\n"
       "Saved pair: https://a #0 (server revision 4)\n"
       "Saved pair: https://a #1 (server revision 5)\n"
       "Saved pair: https://z #0 (server revision 1)\n"},
      {"every field", conflicted_status(),
       "Sync origin: https://a\n"
       "Sync issue: The server returned HTTP 503.\n"
       "Base revision: 7\n"
       "Pending write: true\n"
       "Write rejected: HTTP 409\n"
       "Saved pair: https://B #0 (server revision 2)\n"
       "Saved pair: https://a #0 (server revision 4)\n"
       "Active conflict: https://a #1 (server revision 5)\n"
       "Saved pair: https://a #2 (server revision 6)\n"
       "Saved pair: https://b #0 (server revision 8)\n"
       "Saved pair: https://b #1 (server revision 9)\n"},
      {"active pair under another origin", other_origin,
       "Sync origin: https://b\n"
       "Pending write: false\n"
       "Saved pair: https://B #0 (server revision 2)\n"
       "Saved pair: https://a #0 (server revision 4)\n"
       "Saved pair: https://a #1 (server revision 5)\n"
       "Saved pair: https://a #2 (server revision 6)\n"
       "Active conflict: https://b #0 (server revision 8)\n"
       "Saved pair: https://b #1 (server revision 9)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(status_text(SyncReview{c.status, std::nullopt}), c.text) << c.name;
}

TEST(SyncStatusText, ViewedPairShowsBothPlansPretty) {
  // The viewed pair does not depend on the configured origin: none is set here, so pair 1 is
  // listed as merely saved and still shown in full below.
  SyncReview review{SyncStatus{}, viewed_pair()};
  review.status.copies = {{"https://a", {4, 5}}};
  const std::string text = status_text(review);
  EXPECT_EQ(text,
            "No sync origin configured\nPending write: false\n"
            "Saved pair: https://a #0 (server revision 4)\n"
            "Saved pair: https://a #1 (server revision 5)\n"
            "Viewing https://a #1 (pair ID p1):\n"
            "Local:\n" +
                pretty(Plan{}) + "\nServer:\n" + pretty(review.pair->server) + "\n");
  // A literal start of the server plan backs up the comparison above, whose expected plans came
  // from the codec; it also fixes the two-space indent.
  EXPECT_NE(text.find("Server:\n{\n  \"version\": 1,\n  \"next_id\": 9,"), std::string::npos) << text;
}

TEST(SyncStatusPrint, JsonIsTheCompactReviewAndAFailedWriteIsAnOutputError) {
  TemporaryDirectory scratch;
  const std::string out = (scratch.path() / "out").string();
  auto [status, errors] = with_streams(out, scratch, [&] {
    return print_sync_status(true, SyncReview{conflicted_status(), std::nullopt}) +
           print_sync_status(true, SyncReview{});
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors, "");
  // The two reviews share one file, each on its own line. The empty one writes an absent origin,
  // issue or revision as null but leaves out active_pair_id and copy_ids altogether.
  EXPECT_EQ(testing::read_file(out),
            "{\"generation\":3,\"origin\":\"https://a\",\"issue\":{\"Http\":503},\"revision\":7,\"pending\":true,"
            "\"rejected\":409,\"conflict\":1,\"active_pair_id\":\"p1\",\"copies\":{\"https://B\":[2],\"https://a\":[4,"
            "5,6],\"https://b\":[8,9]},\"copy_ids\":{\"https://B\":[\"r0\"],\"https://a\":[\"p0\",\"p1\",\"p2\"],"
            "\"https://b\":[\"q0\",\"q1\"]},\"pair\":null}\n"
            "{\"generation\":0,\"origin\":null,\"issue\":null,\"revision\":null,\"pending\":false,\"rejected\":null,"
            "\"conflict\":null,\"copies\":{},\"pair\":null}\n");

  // Both forms fail with the same system text; JSON wraps it with the output_error code and text
  // prints it bare.
  for (bool json : {false, true}) {
    auto [failed, diagnostic] = with_streams("/dev/full", scratch, [&] {
      return print_sync_status(json, SyncReview{{}, viewed_pair()});
    });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(diagnostic, json ? "{\"code\":\"output_error\",\"message\":\"No space left on device\"}\n"
                               : "No space left on device\n");
  }
}

TEST(SyncReceipt, TextAndJsonWithSortedKeys) {
  TemporaryDirectory scratch;
  // The quote in the ID must come out escaped in JSON; the text receipt does not show the ID.
  const sync::Pair pair{"https://a", 0, "p\"0"};
  struct Case {
    bool json;
    SideChoice side;
    std::optional<std::string> path;
    std::string printed;
  };
  // For an export the path key sorts between pair_id and side, although sync_receipt_fields adds
  // it last.
  const std::vector<Case> cases = {
      {false, SideChoice::Server, std::nullopt, "Recorded Server choice for https://a #0\n"},
      {false, SideChoice::Local, "out/plan.json", "Exported Local of https://a #0 to out/plan.json\n"},
      {true, SideChoice::Server, std::nullopt,
       "{\"effect\":\"resolved\",\"index\":0,\"origin\":\"https://a\",\"pair_id\":\"p\\\"0\",\"side\":\"server\"}\n"},
      {true, SideChoice::Local, "plan.json",
       "{\"effect\":\"exported\",\"index\":0,\"origin\":\"https://a\",\"pair_id\":\"p\\\"0\",\"path\":\"plan.json\","
       "\"side\":\"local\"}\n"},
  };
  for (const Case& c : cases) {
    const std::string out = (scratch.path() / "out").string();
    auto [status, errors] =
        with_streams(out, scratch, [&] { return print_sync_receipt(c.json, pair, c.side, c.path); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(testing::read_file(out), c.printed);
  }
}

TEST(SyncReceipt, UnwritableReceiptIsACommittedOutputErrorWithItsAdvice) {
  TemporaryDirectory scratch;
  const sync::Pair pair{"https://a", 2, "p2"};
  struct Case {
    bool json;
    std::optional<std::string> path;
    std::string diagnostic;
  };
  // The text diagnostic is the message alone, joining receipt, error and advice. JSON adds code
  // and message to the receipt's own fields and sorts them all together, which puts message
  // between index and origin.
  const std::vector<Case> cases = {
      {false, std::nullopt,
       "Recorded Local choice for https://a #2. Writing the confirmation failed: No space left on device. Check sync "
       "status before taking further action.\n"},
      {false, "x.json",
       "Exported Local of https://a #2 to x.json. Writing the confirmation failed: No space left on device. Check the "
       "exported file.\n"},
      {true, std::nullopt,
       "{\"code\":\"committed_output_error\",\"effect\":\"resolved\",\"index\":2,\"message\":\"Recorded Local choice "
       "for https://a #2. Writing the confirmation failed: No space left on device. Check sync status before taking "
       "further action.\",\"origin\":\"https://a\",\"pair_id\":\"p2\",\"side\":\"local\"}\n"},
      {true, "x.json",
       "{\"code\":\"committed_output_error\",\"effect\":\"exported\",\"index\":2,\"message\":\"Exported Local of "
       "https://a #2 to x.json. Writing the confirmation failed: No space left on device. Check the exported "
       "file.\",\"origin\":\"https://a\",\"pair_id\":\"p2\",\"path\":\"x.json\",\"side\":\"local\"}\n"},
  };
  for (const Case& c : cases) {
    auto [status, errors] =
        with_streams("/dev/full", scratch, [&] { return print_sync_receipt(c.json, pair, SideChoice::Local, c.path); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, c.diagnostic);
  }
  // Without a failure the receipt and advice are ignored and the status is 0.
  EXPECT_EQ(print_sync_committed_output_error(std::nullopt, true, {}, "r", "a"), 0);
}

}  // namespace
}  // namespace planner::cli

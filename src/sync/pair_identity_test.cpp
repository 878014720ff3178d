/*
 * Pins down the identity of a conflict pair in three steps: the exact text that is hashed, the
 * digest of that text, and what makes two digests differ. The digest is compared with one from the
 * external sha256sum program, so that test needs the program on the machine. The cases start from
 * one small pair and vary the origin, index or content around it.
 */
#include "sync/pair_identity.h"

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace planner {
namespace {

// The digest as the system's sha256sum program computes it, over the bytes of `text`.
std::string sha256sum_of(const std::string& text) {
  const auto run = testing::run_program("sha256sum", {}, text);
  EXPECT_EQ(run.status, 0);
  // The program prints the digest, then a space and a file marker; only the part before the first
  // space is compared.
  return run.out.substr(0, run.out.find(' '));
}

// A pair whose local side holds one task and whose server side has no snapshot.
ConflictCopy small_pair(std::string title) {
  ConflictCopy pair;
  Task task;
  task.id = 2;
  task.title = std::move(title);
  pair.local.tasks.push_back(task);
  pair.local.next_id = 3;
  // remote_state_is_valid would refuse revision 4 without a snapshot; the identity is computed
  // without that check.
  pair.remote.revision = 4;
  return pair;
}

// The quote must come out escaped while the Cyrillic letters stay as they are.
constexpr std::string_view kOrigin = "https://exa\"mple.рф";

TEST(PairIdentityTest, TextIsTheExactCompactArray) {
  const std::string expected =
      R"(["quenmark/pair/v1","https://exa\"mple.рф",1,{"local":{"schema_version":1,"next_id":3,"tasks":[{"id":2,)"
      R"("title":"Tee \"grün\"","description":"","project":null,"tags":[],"checklist":[],"start":null,"due":null,)"
      R"("time":null,"reminder":false,"repeat":"Never","series_id":null,"series_date":null,"repeat_template":false,)"
      R"("repeat_after_completion":false,"priority":"Normal","deferred":false,"in_progress":false,"completed":false,)"
      R"("archived":null,"trashed":null,"focus_sessions":0}],"projects":[],"habits":[],"board_columns":[],)"
      R"("board_order":[],"work_start":"09:00:00","work_end":"17:00:00","day_order":{},"skipped_occurrences":[],)"
      R"("purged_series_completions":{},"archive_immediately":true},"remote":{"revision":4,"snapshot":null}}])";
  EXPECT_EQ(pair_identity_text(kOrigin, 1, small_pair("Tee \"grün\"")), expected);
}

TEST(PairIdentityTest, DigestAgreesWithSha256sum) {
  const ConflictCopy pair = small_pair("Tee \"grün\"");
  const auto id = pair_id_for(kOrigin, 1, pair);
  ASSERT_TRUE(id.ok());
  EXPECT_EQ(id->size(), 64u);
  EXPECT_EQ(*id, sha256sum_of(pair_identity_text(kOrigin, 1, pair)));
}

TEST(PairIdentityTest, IdentityFollowsOriginPositionAndContent) {
  const ConflictCopy pair = small_pair("a");
  const std::string base = pair_id_for(kOrigin, 0, pair).value();
  EXPECT_EQ(pair_id_for(kOrigin, 0, small_pair("a")).value(), base);
  EXPECT_NE(pair_id_for(kOrigin, 1, pair).value(), base);
  EXPECT_NE(pair_id_for("https://other.example", 0, pair).value(), base);
  EXPECT_NE(pair_id_for(kOrigin, 0, small_pair("b")).value(), base);
  ConflictCopy with_server = pair;
  // A default snapshot is still a snapshot, so the text no longer has null there.
  with_server.remote.snapshot = SyncSnapshot{};
  EXPECT_NE(pair_id_for(kOrigin, 0, with_server).value(), base);
}

}  // namespace
}  // namespace planner

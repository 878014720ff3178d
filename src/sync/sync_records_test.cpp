/*
 * Checks value behaviour the synchronisation code relies on: default snapshots matching default
 * plans, deep equality of journal records, exact name lookup, removal by key and SHA-256 digests.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "model/plan.h"
#include "model/plan_compare.h"
#include "records/entry.h"
#include "records/issue.h"
#include "records/resolution.h"
#include "records/sync_fields.h"
#include "sync/sha256.h"

namespace planner {
namespace {

// Plan and SyncSnapshot each have their own defaults for these fields, so changing one side alone
// fails here.
TEST(SyncSnapshotTest, DefaultHoldsTheSharedFieldsOfADefaultPlan) {
  const Plan plan;
  const SyncSnapshot snapshot;
  EXPECT_EQ(snapshot.schema_version, plan.version);
  EXPECT_EQ(snapshot.next_id, plan.next_id);
  EXPECT_EQ(snapshot.work_start, plan.work_start);
  EXPECT_EQ(snapshot.work_end, plan.work_end);
  EXPECT_EQ(snapshot.archive_immediately, plan.archive_immediately);
}

TEST(SyncRecordsTest, EntriesCompareNestedSnapshots) {
  Entry a;
  a.copies.push_back(ConflictCopy{});
  Entry b = a;
  EXPECT_EQ(a, b);
  // A snapshot that is present but default must still differ from no snapshot at all.
  b.copies[0].remote.snapshot = SyncSnapshot{};
  EXPECT_NE(a, b);
  // Starting again from a equal copy leaves the added local task as the only difference.
  b = a;
  b.copies[0].local.tasks.push_back(Task{});
  EXPECT_NE(a, b);
  SyncJournal one{{"https://a", a}}, other{{"https://a", b}};
  EXPECT_NE(one, other);
}

TEST(SyncRecordsTest, RemoveKeyReportsWhetherTheOriginWasThere) {
  std::set<std::string> origins{"a", "b"};
  EXPECT_TRUE(sync_map_remove_key(origins, "a"));
  EXPECT_FALSE(sync_map_remove_key(origins, "a"));
  EXPECT_EQ(origins, (std::set<std::string>{"b"}));
}

TEST(SyncRecordsTest, VariantNamesMatchExactly) {
  EXPECT_EQ(resolution_from_name("Server"), Resolution::Server);
  EXPECT_EQ(resolution_from_name("server"), std::nullopt);
  EXPECT_EQ(issue_kind_from_name("LocalSnapshot"), IssueKind::LocalSnapshot);
  EXPECT_EQ(issue_kind_from_name("Https"), std::nullopt);
  EXPECT_EQ(issue_kind_name(IssueKind::Random), "Random");
}

// The results are asserted before they are dereferenced, because a failed one holds no digest.
// Digest bytes below 0x10, such as 01, also show that hex_lower keeps the leading zero.
TEST(Sha256Test, KnownDigests) {
  const auto empty = sha256("");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(hex_lower(*empty), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const auto abc = sha256("abc");
  ASSERT_TRUE(abc.ok());
  EXPECT_EQ(hex_lower(*abc), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace planner

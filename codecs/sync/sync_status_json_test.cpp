/*
 * Fixes the exact JSON of issues, statuses and reviews, and the messages for input that is
 * refused. Issues come first, since both other records contain one. The status tests cover the
 * object and array forms; the review tests cover the flat object that joins the status members
 * with `pair`, where an issue is buffered before it is decoded.
 */
#include "codecs/sync/sync_status_json.h"

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/sync/issue_json.h"
#include "codecs/sync/sync_json_test_support.h"

namespace planner {
namespace {

using json::Layout;
using sync_json_testing::read_error;

TEST(IssueJsonTest, FormsOfTheNineKinds) {
  // `Http` carries a status code and so becomes an object with one key, while a kind without data
  // is a bare string.
  EXPECT_EQ(json::to_json(Issue::http(503), Layout::compact), R"({"Http":503})");
  EXPECT_EQ(json::to_json(Issue::of(IssueKind::Network), Layout::compact), R"("Network")");
  EXPECT_EQ(json::from_json<Issue>(R"({"Http": 401})").value(), Issue::http(401));
  // A kind without data is also accepted as an object, provided its value is null.
  EXPECT_EQ(json::from_json<Issue>(R"({"Storage": null})").value(), Issue::of(IssueKind::Storage));
  EXPECT_EQ(read_error<Issue>(R"("Http")"), "invalid type: unit variant, expected newtype variant");
  // The code has 16 bits, so 65535 is the highest accepted.
  EXPECT_EQ(read_error<Issue>(R"({"Http": 70000})"), "invalid value: integer `70000`, expected u16");
  EXPECT_EQ(read_error<Issue>(R"("Offline")"),
            "unknown variant `Offline`, expected one of `Config`, `Credentials`, `Certificates`, `Network`, `Http`, "
            "`Protocol`, `LocalSnapshot`, `Storage`, `Random`");
}

SyncStatus status_with_pairs() {
  SyncStatus status;
  status.generation = 4;
  status.origin = "https://a";
  status.issue = Issue::http(503);
  status.revision = 9;
  status.pending = true;
  status.rejected = 422;
  status.conflict = 1;
  status.active_pair_id = std::string(64, 'a');
  status.copies["https://a"] = {7, 9};
  status.copy_ids["https://a"] = {std::string(64, 'b'), std::string(64, 'a')};
  return status;
}

// The expected result for texts that give only the required keys with `pending` false and `copies`
// empty.
SyncStatus status_at(std::uint64_t generation) {
  SyncStatus status;
  status.generation = generation;
  return status;
}

TEST(SyncStatusJsonTest, WritesOffStatusWithNullsAndWithoutIdentities) {
  // `active_pair_id` and `copy_ids` are left out when they have no content; the other optional
  // values appear as null.
  EXPECT_EQ(json::to_json(SyncStatus{}, Layout::compact),
            R"({"generation":0,"origin":null,"issue":null,"revision":null,"pending":false,"rejected":null,)"
            R"("conflict":null,"copies":{}})");
  const SyncStatus status = status_with_pairs();
  const std::string text = json::to_json(status, Layout::compact);
  // Both maps use the origin as key, and `copy_ids` comes straight after `copies`.
  EXPECT_NE(text.find(R"("copies":{"https://a":[7,9]},"copy_ids":{"https://a":[")"), std::string::npos);
  EXPECT_EQ(json::from_json<SyncStatus>(text).value(), status);
}

TEST(SyncStatusJsonTest, ReadingRules) {
  EXPECT_EQ(json::from_json<SyncStatus>(R"({"generation": 1, "pending": false, "copies": {}, "x": [1]})").value(),
            status_at(1));
  EXPECT_EQ(read_error<SyncStatus>(R"({"generation": 1, "pending": false})"), "missing field `copies`");
  // `copy_ids` may be left out but not given as null, because it is a plain map and not an
  // optional value.
  EXPECT_EQ(read_error<SyncStatus>(R"({"generation": 1, "pending": false, "copies": {}, "copy_ids": null})"),
            "invalid type: null, expected a map");
  EXPECT_EQ(read_error<SyncStatus>(R"({"generation": 1, "pending": false, "copies": {"o": [-1]}})"),
            "invalid value: integer `-1`, expected u64");
  // An origin with an empty list stays in the map.
  auto empty_list = json::from_json<SyncStatus>(R"({"generation": 1, "pending": false, "copies": {"o": []}})");
  EXPECT_EQ(empty_list.value().copies.at("o"), std::vector<std::uint64_t>{});
  // Nine values are enough, as only the tenth, `copy_ids`, may be left off the end.
  EXPECT_EQ(json::from_json<SyncStatus>("[1, null, null, null, false, null, null, null, {}]").value(), status_at(1));
  // With eight values `copies` has none, yet the message names the full table size of 10.
  EXPECT_EQ(read_error<SyncStatus>("[1, null, null, null, false, null, null, null]"),
            "invalid length 8, expected struct SyncStatus with 10 elements");
}

TEST(SyncReviewJsonTest, StatusMembersBesidePair) {
  SyncReview review{status_with_pairs(), std::nullopt};
  // Without identities `copies` is the last status member written, so `pair` must follow it
  // directly in the text.
  review.status.copy_ids.clear();
  const std::string text = json::to_json(review, Layout::compact);
  EXPECT_TRUE(text.ends_with(R"("copies":{"https://a":[7,9]},"pair":null})")) << text;
  EXPECT_EQ(json::from_json<SyncReview>(text).value(), review);

  review.pair = ReviewedPair{"https://a", 1, std::string(64, 'a'), 9, Plan{}, Plan{}};
  // Sets the server's plan apart from the local one, so that swapping them would show.
  review.pair->server.next_id = 5;
  const std::string with_pair = json::to_json(review, Layout::compact);
  EXPECT_EQ(json::from_json<SyncReview>(with_pair).value(), review);
}

TEST(SyncReviewJsonTest, ReadingRules) {
  // Left without its closing brace so that each case can add members before ending the object.
  const std::string base = R"({"generation": 1, "pending": false, "copies": {})";
  EXPECT_EQ(json::from_json<SyncReview>(base + "}").value(), (SyncReview{status_at(1), std::nullopt}));
  // A status alone may be an array, but a review may not.
  EXPECT_EQ(read_error<SyncReview>("[1, null]"), "invalid type: sequence, expected struct SyncReview");
  // Both values are null, so it is the repeated key itself that is refused.
  EXPECT_EQ(read_error<SyncReview>(base + R"(, "pair": null, "pair": null})"), "duplicate field `pair`");
  EXPECT_EQ(read_error<SyncReview>(R"({"pending": false, "copies": {}})"), "missing field `generation`");
  EXPECT_EQ(json::from_json<SyncReview>(base + R"(, "issue": {"Http": 401}})").value().status.issue, Issue::http(401));
  // The same issue rules apply after buffering, though a value of the wrong type gets a message
  // that names both accepted forms.
  EXPECT_EQ(read_error<SyncReview>(base + R"(, "issue": 3})"), "invalid type: integer `3`, expected string or map");
  EXPECT_EQ(read_error<SyncReview>(base + R"(, "issue": {}})"), "invalid value: map, expected map with a single key");
  // A repeated key counts as a second entry; the later code does not replace the earlier one.
  EXPECT_EQ(read_error<SyncReview>(base + R"(, "issue": {"Http": 401, "Http": 402}})"),
            "invalid value: map, expected map with a single key");
  EXPECT_EQ(read_error<SyncReview>(base + R"(, "issue": "Http"})"),
            "invalid type: unit variant, expected newtype variant");
  // The pair itself may be an array, but it must hold all six values.
  EXPECT_EQ(read_error<SyncReview>(base + R"(, "pair": ["o"]})"),
            "invalid length 1, expected struct ReviewedPair with 6 elements");
}

}  // namespace
}  // namespace planner

/*
 * Pins the JSON of journal entries and their parts: exact text when written, exact messages when
 * refused. A stored journal goes through the file source and back to the same bytes, then smaller
 * tests take entries, conflict pairs, housekeeping, rejected writes and resolutions one at a time.
 * Snapshots needed inside those texts are spliced in as ready JSON, so that a refusal comes from
 * the key under test.
 */
#include "codecs/sync/entry_json.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/sync/issue_json.h"
#include "codecs/sync/snapshot_json.h"
#include "codecs/sync/sync_json_test_support.h"

namespace planner {
namespace {

using json::Layout;
using sync_json_testing::blank_snapshot_text;
using sync_json_testing::read_error;

std::string golden_sync_json() {
  // The path is taken from this source file's own location, so the test does not depend on the
  // working directory, but the source tree must be there when it runs. Binary mode keeps line
  // endings as stored, which the byte comparison needs. A file that cannot be opened gives an
  // empty string, which the caller asserts against.
  const auto path = std::filesystem::path(__FILE__).parent_path() / "testdata" / "sync.json";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SyncJournalJsonTest, GoldenFileRoundTripsThroughTheFileSource) {
  const std::string golden = golden_sync_json();
  ASSERT_FALSE(golden.empty());
  const auto path = std::filesystem::path(__FILE__).parent_path() / "testdata" / "sync.json";
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // Passes on what `read` gives, including 0 at the end of the file. A negative result has to be
  // turned into an error before the cast, since -1 as a `std::size_t` would be an enormous byte
  // count.
  json::FileSource source([fd](char* buffer, std::size_t capacity) -> Result<std::size_t, std::string> {
    const ssize_t n = ::read(fd, buffer, capacity);
    if (n < 0) return err(std::string("read failed"));
    return static_cast<std::size_t>(n);
  });
  auto journal = sync_json::read_sync_journal(source);
  ::close(fd);
  ASSERT_TRUE(journal.ok()) << journal.error().display();

  ASSERT_EQ(journal->size(), 3u);
  const Entry& a = journal->at("https://a.example");
  // Stops the test before the optionals are dereferenced below; an `EXPECT` would carry on into an
  // empty one.
  ASSERT_TRUE(a.base && a.base->snapshot && a.rejected && a.housekeeping && a.pending);
  EXPECT_EQ(a.base->snapshot->tasks.at(0).title, "Pay \"rent\" — März");
  // JSON allows a line feed, a tab and the control character 0x01 in a string only as escapes, so
  // this checks that they are decoded.
  EXPECT_EQ(a.base->snapshot->tasks.at(0).description, "line\nbreak\ttab\x01");
  EXPECT_EQ(a.rejected->status, 422);
  EXPECT_TRUE(a.pending_housekeeping);
  const Entry& b = journal->at("https://b.example:8443");
  EXPECT_EQ(b.active_conflict, 1u);
  ASSERT_EQ(b.copies.size(), 2u);
  EXPECT_FALSE(b.copies[0].remote.snapshot);
  EXPECT_EQ(b.copies[1].remote.revision, 7u);
  EXPECT_EQ(journal->at("https://c.example"), Entry{});

  // Comparing the whole text also covers key order, indentation and the choice of escapes, which
  // the field checks above cannot see.
  EXPECT_EQ(json::to_json(*journal, Layout::pretty), golden);
}

TEST(SyncJournalJsonTest, LaterOriginWinsAndEmptyObjectIsEmpty) {
  // The first `o` sets `active_conflict` to 3 and the second leaves it out. Finding it absent
  // afterwards shows that the later entry replaces the earlier one whole and is not merged into
  // it.
  auto journal = json::from_json<SyncJournal>(
      R"({"o": {"copies": [], "active_conflict": 3}, "o": {"copies": [], "pending_housekeeping": true}})");
  ASSERT_TRUE(journal.ok());
  ASSERT_EQ(journal->size(), 1u);
  EXPECT_TRUE(journal->at("o").pending_housekeeping);
  EXPECT_FALSE(journal->at("o").active_conflict);
  EXPECT_TRUE(json::from_json<SyncJournal>("{}")->empty());
  EXPECT_EQ(read_error<SyncJournal>("[]"), "invalid type: sequence, expected a map");
}

TEST(EntryJsonTest, BareEntryIsWrittenWithItsFixedKeysAndReadsBack) {
  const std::string text = json::to_json(Entry{}, Layout::pretty);
  EXPECT_EQ(text,
            "{\n  \"base\": null,\n  \"pending\": null,\n  \"pending_housekeeping\": false,\n"
            "  \"active_conflict\": null,\n  \"copies\": []\n}");
  EXPECT_EQ(json::from_json<Entry>(text).value(), Entry{});
  EXPECT_EQ(json::from_json<Entry>(R"({"copies": []})").value(), Entry{});
  // `rejected` is left out when an absent one is written, yet an explicit null is accepted on
  // reading and means the same.
  EXPECT_EQ(json::from_json<Entry>(R"({"copies": [], "rejected": null, "base": null})").value(), Entry{});
}

TEST(EntryJsonTest, ArrayFormNeedsAllSevenValues) {
  // Positions follow the field table, so `rejected` and `housekeeping` hold their third and fourth
  // places here even though the object form may omit them. With an eighth value the reader has its
  // seven and stops at the text that follows.
  EXPECT_EQ(json::from_json<Entry>("[null, null, null, null, false, null, []]").value(), Entry{});
  EXPECT_EQ(read_error<Entry>("[null, null, null, null, false]"),
            "invalid length 5, expected struct Entry with 7 elements");
  EXPECT_EQ(read_error<Entry>("[null, null, null, null, false, null, [], null]"), "trailing characters");
}

TEST(EntryJsonTest, RefusalsNameTheKey) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  // Missing and null are different cases: `pending_housekeeping` may be left out but is not
  // accepted as null, and a null `copies` is a type error where an absent one is a missing field.
  // A number of the right type but outside the range, such as -1, is an invalid value. The `base`
  // cases show that refusals inside a nested record come out with the same wording.
  const Case cases[] = {
      {R"({"copies": [], "extra": null})",
       "unknown field `extra`, expected one of `base`, `pending`, `rejected`, `housekeeping`, "
       "`pending_housekeeping`, `active_conflict`, `copies`"},
      {R"({"base": null})", "missing field `copies`"},
      {R"({"copies": null})", "invalid type: null, expected a sequence"},
      {R"({"copies": [], "pending_housekeeping": null})", "invalid type: null, expected a boolean"},
      {R"({"base": null, "base": null, "copies": []})", "duplicate field `base`"},
      {R"({"copies": [], "active_conflict": -1})", "invalid value: integer `-1`, expected u64"},
      {"5", "invalid type: integer `5`, expected struct Entry"},
      {R"({"base": {"revision": 0, "snapshot": null, "etag": null}, "copies": []})",
       "unknown field `etag`, expected `revision` or `snapshot`"},
      {R"({"base": {"snapshot": null}, "copies": []})", "missing field `revision`"},
      {R"({"base": [0], "copies": []})", "invalid length 1, expected struct RemoteState with 2 elements"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_error<Entry>(c.text), c.message) << c.text;
}

TEST(EntryJsonTest, ConflictCopyRefusesUnknownKeys) {
  const std::string snap = blank_snapshot_text();
  // `note` is refused although it holds null: the name alone decides, whatever the value.
  EXPECT_EQ(read_error<Entry>(R"({"copies": [{"local": )" + snap + R"(, "remote": {"revision": 0}, "note": null}]})"),
            "unknown field `note`, expected `local` or `remote`");
  EXPECT_EQ(read_error<Entry>(R"({"copies": [[)" + snap + "]]}"),
            "invalid length 1, expected struct ConflictCopy with 2 elements");
  EXPECT_EQ(read_error<Entry>(R"({"copies": [{"remote": {"revision": 0}}]})"), "missing field `local`");
  // Array forms nest: the second element `[3, null]` is itself a remote state, with revision 3 and
  // no snapshot.
  auto pair = json::from_json<ConflictCopy>("[" + snap + R"(, [3, null]])");
  ASSERT_TRUE(pair.ok());
  EXPECT_EQ(pair->remote, (RemoteState{3, std::nullopt}));
}

TEST(EntryJsonTest, HousekeepingAndRejectedWriteSkipUnknownKeys) {
  const std::string snap = blank_snapshot_text();
  // The unknown key comes first and holds nested arrays and objects, so the reader must step over
  // one complete value and still find `before` and `after`.
  auto housekeeping = json::from_json<Housekeeping>(R"({"note": {"deep": [1, {"x": null}]}, "before": )" + snap +
                                                    R"(, "after": )" + snap + "}");
  ASSERT_TRUE(housekeeping.ok()) << housekeeping.error().display();
  EXPECT_EQ(*housekeeping, Housekeeping{});
  EXPECT_EQ(read_error<Housekeeping>(R"({"before": )" + snap + "}"), "missing field `after`");

  // The status goes in as raw text, so that numbers no u16 can hold reach the reader. 65536 is one
  // above the largest u16, and `404.0` is refused for its type although its value is whole.
  const auto rejected_with = [&](std::string_view status) {
    return R"({"snapshot": )" + snap + R"(, "status": )" + std::string(status) + R"(, "extra": [[]]})";
  };
  EXPECT_EQ(json::from_json<RejectedWrite>(rejected_with("404")).value().status, 404);
  EXPECT_EQ(read_error<RejectedWrite>(rejected_with("65536")), "invalid value: integer `65536`, expected u16");
  EXPECT_EQ(read_error<RejectedWrite>(rejected_with("-1")), "invalid value: integer `-1`, expected u16");
  EXPECT_EQ(read_error<RejectedWrite>(rejected_with("404.0")), "invalid type: floating point `404.0`, expected u16");
}

TEST(EntryJsonTest, ConflictCopyWithoutServerSnapshotIsCompactAndExact) {
  ConflictCopy pair;
  pair.remote.revision = 0;
  std::string compact;
  sync_json::serialize_conflict_copy_compact(pair, compact);
  // The exact bytes matter because a pair's identity is digested from this text; a changed key
  // order or an added space would give the same pair another identity.
  EXPECT_EQ(compact, R"({"local":)" + blank_snapshot_text() + R"(,"remote":{"revision":0,"snapshot":null}})");
  EXPECT_EQ(compact.find_first_of(" \n"), std::string::npos);
  // The function appends, so the second run needs a string of its own to be comparable with the
  // first.
  std::string again;
  sync_json::serialize_conflict_copy_compact(pair, again);
  EXPECT_EQ(again, compact);
  EXPECT_NE(json::to_json(pair, Layout::pretty).find("\"snapshot\": null"), std::string::npos);
}

TEST(ResolutionJsonTest, ReadsNameOrUnitObject) {
  EXPECT_EQ(json::from_json<Resolution>(R"("Server")").value(), Resolution::Server);
  EXPECT_EQ(json::from_json<Resolution>(R"({"Local": null})").value(), Resolution::Local);
  // Names are matched with their case, and the object form ends after one member, so a second
  // choice is refused even though both names are known.
  EXPECT_EQ(read_error<Resolution>(R"("server")"), "unknown variant `server`, expected `Local` or `Server`");
  EXPECT_EQ(read_error<Resolution>(R"({"Local": null, "Server": null})"), "expected value");
  EXPECT_EQ(json::to_json(Resolution::Local, Layout::compact), R"("Local")");
}

}  // namespace
}  // namespace planner

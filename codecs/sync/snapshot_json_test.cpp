/*
 * Pins the JSON of the snapshot and of the documents exchanged with the server. A filled sample
 * must survive both layouts and any key order tried here, and a blank snapshot's compact text is
 * the base for the refusals: each case edits one spot in it and expects one exact message. These
 * edits search for literal pieces of that text, so they depend on the default values and the key
 * order that the first test fixes.
 */
#include "codecs/sync/snapshot_json.h"

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/json/value.h"
#include "codecs/sync/sync_json_test_support.h"

namespace planner {
namespace {

using json::Layout;
using sync_json_testing::read_error;

// Gives every collection an element and sets `archive_immediately` to false against its default of
// true, so that a field lost on the way shows up as a difference. The schema version and the
// working hours keep their defaults.
SyncSnapshot sample_snapshot() {
  SyncSnapshot s;
  s.next_id = 12;
  Task task;
  task.id = 3;
  task.title = "Plan";
  s.tasks.push_back(task);
  s.projects.push_back(Project{4, "Home", "", std::nullopt});
  s.habits.push_back(Habit{5, "Run", {Date::ymd(2025, 3, 1)}, {}});
  s.board_columns.push_back(CustomBoardColumn{6, "Later"});
  s.board_order = {3};
  s.day_order[Date::ymd(2025, 3, 5)] = {3};
  s.skipped_occurrences.insert({3, Date::ymd(2025, 3, 6)});
  s.purged_series_completions[9] = {Date::ymd(2025, 1, 1), Date::ymd(2025, 2, 1)};
  s.archive_immediately = false;
  return s;
}

TEST(SnapshotJsonTest, WritesEveryKeyAndReadsBack) {
  EXPECT_EQ(json::to_json(SyncSnapshot{}, Layout::compact),
            R"({"schema_version":1,"next_id":1,"tasks":[],"projects":[],"habits":[],"board_columns":[],)"
            R"("board_order":[],"work_start":"09:00:00","work_end":"17:00:00","day_order":{},)"
            R"("skipped_occurrences":[],"purged_series_completions":{},"archive_immediately":true})");
  const SyncSnapshot sample = sample_snapshot();
  for (Layout layout : {Layout::pretty, Layout::compact}) {
    const std::string text = json::to_json(sample, layout);
    auto back = json::from_json<SyncSnapshot>(text);
    ASSERT_TRUE(back.ok()) << back.error().display();
    EXPECT_EQ(*back, sample);
    // Writing again must give the same text, so nothing in the output may depend on how the
    // snapshot was built.
    EXPECT_EQ(json::to_json(*back, layout), text);
  }
}

TEST(SnapshotJsonTest, KeysInReverseOrderReadTheSame) {
  const SyncSnapshot sample = sample_snapshot();
  // A buffered object keeps its members as a sequence, so they can be reversed and written out
  // again; `archive_immediately` then comes first and `schema_version` last. Only the top level is
  // turned round.
  auto forward = json::from_json<json::Value>(json::to_json(sample, Layout::compact)).value();
  auto& members = std::get<json::Object>(forward.data);
  std::reverse(members.begin(), members.end());
  EXPECT_EQ(json::from_json<SyncSnapshot>(json::to_json(forward, Layout::compact)).value(), sample);
}

TEST(SnapshotJsonTest, RefusesWhatTheDocumentDoesNotDefine) {
  const std::string blank = json::to_json(SyncSnapshot{}, Layout::compact);
  // Cuts from the comma before the last key and puts back the closing brace, leaving valid JSON
  // with one key fewer.
  const std::string without_last = blank.substr(0, blank.find(R"(,"archive_immediately")")) + "}";
  EXPECT_EQ(read_error<SyncSnapshot>(without_last), "missing field `archive_immediately`");
  std::string big_version = blank;
  // The first `:1,` belongs to `schema_version`, the first key written; `next_id` has the same
  // value but comes later. 5000000000 is above the u32 maximum of 4294967295.
  big_version.replace(big_version.find(":1,"), 3, ":5000000000,");
  EXPECT_EQ(read_error<SyncSnapshot>(big_version), "invalid value: integer `5000000000`, expected u32");
  // `substr(1)` drops the opening brace, because the literal in front brings its own.
  EXPECT_EQ(read_error<SyncSnapshot>(R"({"extra":null,)" + blank.substr(1)),
            "unknown field `extra`, expected one of `schema_version`, `next_id`, `tasks`, `projects`, `habits`, "
            "`board_columns`, `board_order`, `work_start`, `work_end`, `day_order`, `skipped_occurrences`, "
            "`purged_series_completions`, `archive_immediately`");
  EXPECT_EQ(read_error<SyncSnapshot>("[1]"), "invalid length 1, expected struct SyncSnapshot with 13 elements");

  // Records inside the snapshot skip their unknown keys.
  std::string with_task = blank;
  // 10 is the length of `"tasks":[]`, so the empty list is replaced whole. The new task has just
  // an id and an unknown key, and still reads.
  with_task.replace(with_task.find(R"("tasks":[])"), 10, R"("tasks":[{"id":7,"colour":"red"}])");
  EXPECT_EQ(json::from_json<SyncSnapshot>(with_task).value().tasks.at(0).id, 7u);

  const auto purged = [&](std::string_view dates) {
    std::string text = blank;
    // 30 is the length of `"purged_series_completions":{}`. Each series id maps to exactly two
    // dates: with one the length is wrong, and with three the reader has its pair and stops at the
    // text left before the bracket.
    text.replace(text.find(R"("purged_series_completions":{})"), 30,
                 R"("purged_series_completions":{"9":)" + std::string(dates) + "}");
    return text;
  };
  EXPECT_EQ(read_error<SyncSnapshot>(purged(R"(["2025-01-01"])")), "invalid length 1, expected a tuple of size 2");
  EXPECT_EQ(read_error<SyncSnapshot>(purged(R"(["2025-01-01","2025-01-02","2025-01-03"])")), "trailing characters");

  std::string twice = blank;
  // 14 is the length of `"day_order":{}`. The same date appears twice, and the later list wins:
  // the result is 2 alone, not 1 and 2 together.
  twice.replace(twice.find(R"("day_order":{})"), 14, R"("day_order":{"2025-03-05":[1],"2025-03-05":[2]})");
  EXPECT_EQ(json::from_json<SyncSnapshot>(twice).value().day_order.at(Date::ymd(2025, 3, 5)), std::vector<RecordId>{2});
}

TEST(SnapshotJsonTest, ServerRecordsAreDecodedAsGivenEvenWhenTheirLinksLoop) {
  // Parent links that form a cycle and repeated board entries are form-valid: decoding takes
  // them as they are and never follows a link, so they cannot make it loop.
  SyncSnapshot looped;
  // Projects 1 and 2 name each other as parent and project 3 names itself. The board order repeats
  // 5, and no task in this snapshot has the id 5 or 7.
  looped.projects = {Project{1, "a", "", 2}, Project{2, "b", "", 1}, Project{3, "c", "", 3}};
  looped.board_order = {5, 5, 7};
  const std::string text = json::to_json(looped, Layout::compact);
  EXPECT_EQ(json::from_json<SyncSnapshot>(text).value(), looped);
}

TEST(WireDocumentJsonTest, RemoteStateWriteAndAck) {
  // A missing snapshot and a null one both give the default state, while writing always spells out
  // the null.
  EXPECT_EQ(json::from_json<RemoteState>(R"({"revision": 0})").value(), RemoteState{});
  EXPECT_EQ(json::from_json<RemoteState>(R"({"revision": 0, "snapshot": null})").value(), RemoteState{});
  EXPECT_EQ(read_error<RemoteState>(R"({"revision": 0, "snapshot": null, "x": 1})"),
            "unknown field `x`, expected `revision` or `snapshot`");
  EXPECT_EQ(json::to_json(RemoteState{}, Layout::compact), R"({"revision":0,"snapshot":null})");

  EXPECT_EQ(json::from_json<WriteAck>("[7]").value().revision, 7u);
  EXPECT_EQ(read_error<WriteAck>("{}"), "missing field `revision`");
  EXPECT_EQ(read_error<WriteAck>(R"({"revision": -1})"), "invalid value: integer `-1`, expected u64");
  EXPECT_EQ(read_error<WriteAck>(R"({"revision": 1.5})"), "invalid type: floating point `1.5`, expected u64");
  EXPECT_EQ(read_error<WriteAck>(R"({"revision": 1, "ok": true})"), "unknown field `ok`, expected `revision`");

  SnapshotWrite write{3, "0123456789abcdef0123456789abcdef", SyncSnapshot{}};
  const std::string pretty = json::to_json(write, Layout::pretty);
  const std::string prefix =
      "{\n  \"base_revision\": 3,\n  \"operation_id\": \"0123456789abcdef0123456789abcdef\",\n  \"snapshot\": {\n";
  // `rfind` with position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(pretty.rfind(prefix, 0), 0u) << pretty;
  EXPECT_NE(pretty.find("\n    \"schema_version\": 1,"), std::string::npos);
  // The last six characters close the snapshot at an indent of two and then the document, with no
  // line break after it.
  EXPECT_EQ(pretty.substr(pretty.size() - 6), "\n  }\n}");
  EXPECT_EQ(json::from_json<SnapshotWrite>(pretty).value(), write);
  EXPECT_EQ(read_error<SnapshotWrite>(R"([3, "x"])"),
            "invalid length 2, expected struct SnapshotWrite with 3 elements");
}

}  // namespace
}  // namespace planner

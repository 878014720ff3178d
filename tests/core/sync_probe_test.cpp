// plan_probe run as a real process over the synchronisation records: what it reads it writes
// back byte for byte, through every byte source.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/sync/entry_json.h"
#include "codecs/sync/snapshot_json.h"
#include "codecs/sync/sync_status_json.h"
#include "codecs/sync/workspace_document_json.h"
#include "tests/support/run_program.h"

namespace planner {
namespace {

using json::Layout;

std::string probe_path() { return testing::built_program_path("plan_probe"); }

// Climbs three parents from this source file, tests/core to tests to the root, so the path works
// only while __FILE__ still leads to the source tree when the test runs. Binary mode keeps the
// line endings as they are stored, since the text is later compared byte for byte. A file that
// cannot be opened yields an empty string, which the round-trip test rejects before it starts the
// probe.
std::string golden_sync_json() {
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "codecs" / "sync" /
                    "testdata" / "sync.json";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The title carries a non-ASCII letter and quotation marks, so a round trip also covers UTF-8 and
// JSON escaping. The other fields agree with each other: next_id is 2, one past the only task, and
// the day order names task 1.
SyncSnapshot snapshot_with_task() {
  SyncSnapshot snapshot;
  Task task;
  task.id = 1;
  task.title = "Früh \"aufstehen\"";
  task.estimate_minutes = 20;
  snapshot.tasks.push_back(task);
  snapshot.next_id = 2;
  snapshot.day_order[Date::ymd(2025, 3, 5)] = {1};
  return snapshot;
}

// Fills the optional parts of an entry. Its single copy pairs a full snapshot with a remote state
// that has revision 3 but no snapshot, and active_conflict 0 selects that copy.
Entry busy_entry() {
  Entry entry;
  entry.base = RemoteState{3, snapshot_with_task()};
  entry.rejected = RejectedWrite{SyncSnapshot{}, 413};
  entry.copies.push_back(ConflictCopy{snapshot_with_task(), RemoteState{3, std::nullopt}});
  entry.active_conflict = 0;
  return entry;
}

std::string workspace_text() {
  WorkspaceDocument document;
  document.plan.add_task("Tee", std::nullopt, std::nullopt, false).value();
  document.sync.verified_sync_origins = {"https://a"};
  // Sets a filled entry beside a default one, so both forms are written within one record.
  document.sync.incoming_sync = Incoming{"https://a", busy_entry(), Entry{}, true};
  std::string out;
  json::Writer w(out, Layout::pretty);
  sync_json::write_workspace_document(w, document);
  return out;
}

SyncStatus status_text_source() {
  SyncStatus status;
  status.generation = 3;
  status.origin = "https://a";
  status.issue = Issue::http(503);
  status.copies["https://a"] = {3};
  status.copy_ids["https://a"] = {std::string(64, 'c')};
  return status;
}

struct Fixture {
  std::string type;
  std::string text;
  Layout layout;
};

std::vector<Fixture> fixtures() {
  SyncReview review{status_text_source(), ReviewedPair{"https://a", 0, std::string(64, 'c'), 3, Plan{}, Plan{}}};
  // Only the review's status loses its copy ids; the SyncStatus fixture calls status_text_source()
  // afresh and keeps them.
  review.status.copy_ids.clear();
  return {
      {"SyncJournal", golden_sync_json(), Layout::pretty},
      {"Entry", json::to_json(busy_entry(), Layout::pretty), Layout::pretty},
      {"ConflictCopy", json::to_json(busy_entry().copies[0], Layout::pretty), Layout::pretty},
      {"ConflictCopy", json::to_json(busy_entry().copies[0], Layout::compact), Layout::compact},
      {"WorkspaceDocument", workspace_text(), Layout::pretty},
      {"SyncStatus", json::to_json(status_text_source(), Layout::compact), Layout::compact},
      {"SyncReview", json::to_json(review, Layout::compact), Layout::compact},
      {"SyncSnapshot", json::to_json(snapshot_with_task(), Layout::pretty), Layout::pretty},
      {"RemoteState", json::to_json(RemoteState{}, Layout::pretty), Layout::pretty},
      {"SnapshotWrite",
       json::to_json(SnapshotWrite{1, "00112233445566778899aabbccddeeff", snapshot_with_task()}, Layout::pretty),
       Layout::pretty},
      {"WriteAck", json::to_json(WriteAck{8}, Layout::pretty), Layout::pretty},
  };
}

// Runs the probe 44 times, once for each pairing of 11 fixtures with 4 sources. The text goes in
// as standard input, and the layout must match on both sides, so compact fixtures add --compact.
TEST(SyncProbeTest, EveryRecordRoundTripsThroughEverySource) {
  for (const Fixture& fixture : fixtures()) {
    ASSERT_FALSE(fixture.text.empty()) << fixture.type;
    for (const char* source : {"file", "frame", "http", "memory"}) {
      std::vector<std::string> args{"read", fixture.type, "--source", source};
      if (fixture.layout == Layout::compact) args.push_back("--compact");
      const auto run = testing::run_program(probe_path(), args, fixture.text);
      EXPECT_EQ(run.status, 0) << fixture.type << " " << source << ": " << run.out;
      EXPECT_EQ(run.out, fixture.text) << fixture.type << " " << source;
    }
  }
}

TEST(SyncProbeTest, ReadingErrorsAreReportedWithTheirPosition) {
  const auto run = testing::run_program(probe_path(), {"read", "Entry"}, "{\n  \"copies\": [],\n  \"x\": null\n}");
  EXPECT_EQ(run.status, 1);
  // Searching backwards from position 0 can match only at the start, so this checks a prefix and
  // leaves the rest of the field list open.
  EXPECT_EQ(run.out.rfind("unknown field `x`, expected one of `base`", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" at line 3 column "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace planner

// Every synchronisation record reads back what its writer wrote, in both layouts, with each
// optional member absent and present; and a key the record does not define is refused or
// skipped as the record says.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/sync/entry_json.h"
#include "codecs/sync/snapshot_json.h"
#include "codecs/sync/sync_fields_json.h"
#include "codecs/sync/sync_status_json.h"

namespace planner {
namespace {

using json::Layout;
using json::UnknownKeys;

// Held without outer braces so that it can be put into an existing object. Its value nests an
// array, an object and a null, all of which a reader that skips must step over.
constexpr std::string_view kExtraKey = R"("zz_extra": [{"a": null}])";

// The compact object `text` with kExtraKey as its first member.
std::string with_extra_key(const std::string& text) {
  std::string out = text;
  // Position 1 is just after the opening brace, so `{"a":1}` becomes `{"zz_extra": [{"a":
  // null}],"a":1}`. An empty object gets no comma, since a trailing one is not valid JSON. The
  // text must be compact and start with a brace.
  out.insert(1, std::string(kExtraKey) + (text == "{}" ? "" : ","));
  return out;
}

// Takes each sample through write, read and write again in both layouts, then reads its compact
// text with a foreign key added. `extra_keys` tells whether that key must be ignored or must fail
// the read. A failed ASSERT leaves this function only, so the calling test goes on to its next
// record type.
template <typename T>
void expect_round_trips(const std::vector<T>& samples, UnknownKeys extra_keys) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Adds the position in the list to each failure below, as the text alone may not tell samples
    // apart.
    SCOPED_TRACE("sample " + std::to_string(i));
    const T& sample = samples[i];
    for (Layout layout : {Layout::compact, Layout::pretty}) {
      const std::string text = json::to_json(sample, layout);
      auto back = json::from_json<T>(text);
      ASSERT_TRUE(back.ok()) << text << "\n" << back.error().display();
      EXPECT_TRUE(*back == sample) << text;
      // Compares text as well as value, which catches a member that the equality operator would
      // overlook.
      EXPECT_EQ(json::to_json(*back, layout), text);
    }
    const std::string extra = with_extra_key(json::to_json(sample, Layout::compact));
    auto read = json::from_json<T>(extra);
    if (extra_keys == UnknownKeys::skip) {
      ASSERT_TRUE(read.ok()) << extra << "\n" << read.error().display();
      // The skipped key must leave no trace: the result equals the sample exactly.
      EXPECT_TRUE(*read == sample) << extra;
    } else {
      ASSERT_FALSE(read.ok()) << extra;
      // Only the start is compared, because the rest of the message depends on the record's own
      // keys.
      EXPECT_TRUE(read.error().message.starts_with("unknown field `zz_extra`, expected ")) << read.error().message;
    }
  }
}

SyncSnapshot filled_snapshot() {
  SyncSnapshot snapshot;
  // The largest 32-bit unsigned value, which a signed or narrower conversion would change.
  snapshot.schema_version = 4294967295u;
  snapshot.next_id = 12;
  Task task;
  task.id = 3;
  // Quotes and a line break need escapes in JSON, and the dash and umlaut take several bytes in
  // UTF-8.
  task.title = "Pay \"rent\"\n— März";
  snapshot.tasks.push_back(task);
  Project project;
  project.id = 4;
  project.name = "Home";
  project.parent = 1;
  snapshot.projects.push_back(project);
  Habit habit;
  habit.id = 5;
  habit.name = "Walk";
  habit.dates = {Date::ymd(2026, 1, 2)};
  snapshot.habits.push_back(habit);
  snapshot.board_columns.push_back(CustomBoardColumn{6, "Later"});
  snapshot.board_order = {3};
  snapshot.work_start = TimeOfDay::hms(7, 30);
  snapshot.work_end = TimeOfDay::hms(23, 59);
  // JSON member names are strings, so this map keyed by date and the one below keyed by number
  // also test how keys that are not strings come back.
  snapshot.day_order[Date::ymd(2026, 3, 1)] = {3};
  snapshot.skipped_occurrences = {{3, Date::ymd(2026, 3, 2)}};
  snapshot.purged_series_completions[3] = {Date::ymd(2026, 1, 1), Date::ymd(2026, 2, 1)};
  snapshot.archive_immediately = false;
  return snapshot;
}

// An entry with no optional member, one with all, and one with each alone.
std::vector<Entry> entries() {
  Entry full;
  full.base = RemoteState{2, filled_snapshot()};
  full.pending = SnapshotWrite{2, "op-1", filled_snapshot()};
  full.rejected = RejectedWrite{SyncSnapshot{}, 422};
  full.housekeeping = Housekeeping{SyncSnapshot{}, filled_snapshot()};
  full.pending_housekeeping = true;
  full.active_conflict = 0;
  full.copies.push_back(ConflictCopy{filled_snapshot(), RemoteState{}});
  // The order matters to callers: index 1 is the full entry and index 2 the one with only `base`,
  // and other samples pick them by number. New entries belong at the end.
  std::vector<Entry> out = {Entry{}, full};
  // Starts from a default entry each time, so what one call sets does not carry over into the
  // next.
  auto only = [&](auto apply) {
    Entry entry;
    apply(entry);
    out.push_back(entry);
  };
  only([&](Entry& e) { e.base = full.base; });
  only([&](Entry& e) { e.pending = full.pending; });
  only([&](Entry& e) { e.rejected = full.rejected; });
  only([&](Entry& e) { e.housekeeping = full.housekeeping; });
  only([&](Entry& e) { e.pending_housekeeping = true; });
  // This entry has no copies, so the number points at none of them; it is still expected to read
  // back as written.
  only([&](Entry& e) { e.active_conflict = 3; });
  only([&](Entry& e) { e.copies = full.copies; });
  return out;
}

std::vector<SyncFields> sync_fields() {
  SyncFields full;
  full.atomic_sync_since_creation = true;
  full.verified_sync_origins = {"https://b", "https://a"};
  full.legacy_before_clock = filled_snapshot();
  full.incoming_sync = Incoming{"https://a", entries()[1], Entry{}, true};
  full.manual_cleanup = ManualCleanup{{{"https://a", Housekeeping{}}}};
  std::vector<SyncFields> out = {SyncFields{}, full};
  // Adds one sample for each of the five fields, seven in all with the two above. The branches
  // below must follow kFieldCount: an index without a branch would only add another default
  // sample.
  for (std::size_t member = 0; member < SyncFields::kFieldCount; ++member) {
    SyncFields one;
    if (member == 0) one.atomic_sync_since_creation = true;
    if (member == 1) one.verified_sync_origins = full.verified_sync_origins;
    if (member == 2) one.legacy_before_clock = full.legacy_before_clock;
    if (member == 3) one.incoming_sync = full.incoming_sync;
    // Empty here but filled in `full`: a cleanup that is present with no origins must be written
    // as such and not dropped.
    if (member == 4) one.manual_cleanup = ManualCleanup{};
    out.push_back(one);
  }
  return out;
}

std::vector<SyncStatus> statuses() {
  SyncStatus full;
  // This is 2^64 - 1. A double holds only 53 significant bits, so a number passed through one
  // would not come back equal.
  full.generation = 18446744073709551615u;
  full.origin = "https://a";
  full.issue = Issue::http(503);
  full.revision = 9;
  full.pending = true;
  full.rejected = 409;
  full.conflict = 2;
  full.active_pair_id = std::string(64, 'f');
  full.copies = {{"https://a", {7, 9}}};
  full.copy_ids = {{"https://a", {std::string(64, 'a'), std::string(64, 'b')}}};
  SyncStatus issue_only;
  issue_only.issue = Issue::of(IssueKind::Network);
  // The identities are given without `copies`, and below an active pair id without a conflict,
  // since each key is written by its own rule and must not depend on its neighbours.
  SyncStatus ids_only;
  ids_only.copy_ids = full.copy_ids;
  SyncStatus pair_only;
  pair_only.active_pair_id = full.active_pair_id;
  return {SyncStatus{}, full, issue_only, ids_only, pair_only};
}

ReviewedPair reviewed_pair() {
  ReviewedPair pair{"https://a", 1, std::string(64, 'a'), 9, Plan{}, Plan{}};
  // The two plans are changed in different members, so a codec that swapped `server` and `local`
  // would not pass.
  pair.server.next_id = 5;
  pair.local.dark = false;
  return pair;
}

TEST(SyncRecordsRoundTripTest, WireDocuments) {
  expect_round_trips<SyncSnapshot>({SyncSnapshot{}, filled_snapshot()}, UnknownKeys::refuse);
  expect_round_trips<RemoteState>({RemoteState{}, RemoteState{7, filled_snapshot()}}, UnknownKeys::refuse);
  expect_round_trips<SnapshotWrite>({SnapshotWrite{}, SnapshotWrite{3, "op-\"1\"", filled_snapshot()}},
                                    UnknownKeys::refuse);
  expect_round_trips<WriteAck>({WriteAck{}, WriteAck{18446744073709551615u}}, UnknownKeys::refuse);
}

TEST(SyncRecordsRoundTripTest, JournalRecords) {
  expect_round_trips<Housekeeping>({Housekeeping{}, Housekeeping{filled_snapshot(), SyncSnapshot{}}},
                                   UnknownKeys::skip);
  // 65535 is the largest 16-bit value.
  expect_round_trips<RejectedWrite>({RejectedWrite{}, RejectedWrite{filled_snapshot(), 65535}}, UnknownKeys::skip);
  expect_round_trips<ConflictCopy>({ConflictCopy{}, ConflictCopy{filled_snapshot(), RemoteState{4, SyncSnapshot{}}}},
                                   UnknownKeys::refuse);
  expect_round_trips<Entry>(entries(), UnknownKeys::refuse);
}

TEST(SyncRecordsRoundTripTest, WorkspaceSyncKeys) {
  expect_round_trips<Incoming>({Incoming{}, Incoming{"https://a", entries()[1], entries()[2], true}},
                               UnknownKeys::refuse);
  expect_round_trips<SyncFields>(sync_fields(), UnknownKeys::skip);
}

TEST(SyncRecordsRoundTripTest, StatusAndReview) {
  expect_round_trips<SyncStatus>(statuses(), UnknownKeys::skip);
  expect_round_trips<ReviewedPair>({ReviewedPair{}, reviewed_pair()}, UnknownKeys::skip);
  std::vector<SyncReview> reviews;
  // Each of the five statuses is tried without and with a pair, ten reviews in all, because both
  // sets of members share one object.
  for (const SyncStatus& status : statuses()) {
    reviews.push_back(SyncReview{status, std::nullopt});
    reviews.push_back(SyncReview{status, reviewed_pair()});
  }
  expect_round_trips<SyncReview>(reviews, UnknownKeys::skip);
}

}  // namespace
}  // namespace planner

/*
 * Exercises three layers: the mapping between plans and snapshots, the consistency rules of a
 * single stored record, and the building of an engine from a whole journal. Where a table lists
 * broken values, each is made by altering a valid one, so the expected refusal traces back to that
 * alteration. Small lambdas supply the random bytes where the result must be predictable;
 * otherwise the system source is passed in.
 */
#include "sync/shared_snapshot.h"

#include <gtest/gtest.h>

#include <limits>

#include "sync/sync_engine.h"

namespace planner {
namespace {

Task task(RecordId id, std::string title = "t") {
  Task t;
  t.id = id;
  t.title = std::move(title);
  return t;
}

Plan plan_with_task(RecordId id) {
  Plan plan;
  plan.tasks.push_back(task(id));
  // An identifier must be below next_id, so this is the smallest value that keeps the plan valid.
  plan.next_id = id + 1;
  return plan;
}

TEST(SharedSnapshotTest, LocalOnlyFieldsDoNotReachTheSnapshot) {
  Plan plan = plan_with_task(3);
  Plan other = plan;
  other.dark = !plan.dark;
  other.language = Language::English;
  other.timer.work = 50;
  other.reminders.push_back(Reminder{3, DateTime{}, "r"});
  other.interface_scale = 150;
  other.version = 7;
  EXPECT_EQ(snapshot_of_plan(plan), snapshot_of_plan(other));
  // This field is in the shared tuple, so flipping it must show; it proves the equality above is
  // not empty.
  other.archive_immediately = !plan.archive_immediately;
  EXPECT_NE(snapshot_of_plan(plan), snapshot_of_plan(other));
  EXPECT_TRUE(snapshot_is_blank(snapshot_of_plan(Plan{})));
  EXPECT_FALSE(snapshot_is_blank(snapshot_of_plan(plan)));
  // The floor worked out for a default plan equals its next_id and is not above the snapshot's, so
  // local_id_floor stays absent and the round trip is exact.
  EXPECT_EQ(plan_from_snapshot(snapshot_of_plan(Plan{})), Plan{});
}

TEST(SharedSnapshotTest, ApplyingKeepsTheLocalIdentifierFloor) {
  Plan plan;
  plan.next_id = 30;
  plan.reminders.push_back(Reminder{41, DateTime{}, "r"});
  plan.dark = false;
  plan.version = 1;

  SyncSnapshot lower;
  lower.next_id = 10;
  lower.tasks.push_back(task(4, "server"));
  Plan applied = plan;
  apply_snapshot(lower, applied);
  EXPECT_EQ(applied.next_id, 10u);
  // The larger of 30 and 41 + 1 is 42, which is above the snapshot's 10.
  EXPECT_EQ(applied.local_id_floor, 42u);
  EXPECT_EQ(applied.tasks, lower.tasks);
  EXPECT_EQ(applied.reminders, plan.reminders);
  EXPECT_FALSE(applied.dark);

  SyncSnapshot higher;
  higher.next_id = 50;
  Plan above = plan;
  apply_snapshot(higher, above);
  EXPECT_EQ(above.next_id, 50u);
  // 50 is already past 42, so next_id alone protects the old identifiers and no floor is needed.
  EXPECT_EQ(above.local_id_floor, std::nullopt);

  Plan saturated;
  saturated.reminders.push_back(Reminder{std::numeric_limits<RecordId>::max(), DateTime{}, "r"});
  apply_snapshot(lower, saturated);
  EXPECT_EQ(saturated.local_id_floor, std::numeric_limits<RecordId>::max());

  Plan kept_floor;
  kept_floor.local_id_floor = 99;
  apply_snapshot(higher, kept_floor);
  // An earlier floor outlives a snapshot whose next_id, here 50, has not reached it.
  EXPECT_EQ(kept_floor.local_id_floor, 99u);
}

TEST(SharedSnapshotTest, ValidationReportsTheFirstBrokenRule) {
  struct Case {
    const char* name;
    void (*change)(SyncSnapshot&);
    const char* message;  // nullptr: accepted
  };
  // Each change is applied to a fresh snapshot with next_id 5 and one task with id 1. So an added
  // id of 5 is too high, and a project with id 1 collides, because tasks and projects share one
  // number space.
  const Case cases[] = {
      {"valid", [](SyncSnapshot&) {}, nullptr},
      {"schema 2 with other faults",
       [](SyncSnapshot& s) {
         // Three rules break at once; the schema text must win because it is checked first.
         s.schema_version = 2;
         s.work_end = s.work_start;
         s.next_id = 0;
       },
       "Unsupported snapshot schema"},
      {"equal hours", [](SyncSnapshot& s) { s.work_end = s.work_start; }, "Invalid working hours or task estimate"},
      {"hours one second apart", [](SyncSnapshot& s) { s.work_end = TimeOfDay::hms(9, 0, 1); }, nullptr},
      {"estimate 0", [](SyncSnapshot& s) { s.tasks[0].estimate_minutes = 0; },
       "Invalid working hours or task estimate"},
      {"next_id 0", [](SyncSnapshot& s) { s.next_id = 0; }, "Invalid or duplicate ID, or invalid next_id"},
      {"task and project share an id",
       [](SyncSnapshot& s) {
         Project p;
         p.id = 1;
         s.projects.push_back(p);
       },
       "Invalid or duplicate ID, or invalid next_id"},
      {"id equal to next_id", [](SyncSnapshot& s) { s.tasks.push_back(task(5)); },
       "Invalid or duplicate ID, or invalid next_id"},
      {"partial mark without date",
       [](SyncSnapshot& s) {
         Habit h;
         h.id = 2;
         // dates stays empty, so the marked day is missing from it.
         h.partial.insert(Date::ymd(2026, 1, 2));
         s.habits.push_back(h);
       },
       "Partial mark without habit date"},
  };
  for (const Case& c : cases) {
    SyncSnapshot snapshot;
    snapshot.next_id = 5;
    snapshot.tasks.push_back(task(1));
    c.change(snapshot);
    auto result = validate_snapshot(snapshot);
    if (c.message == nullptr) {
      EXPECT_TRUE(result.ok()) << c.name;
    } else {
      ASSERT_FALSE(result.ok()) << c.name;
      EXPECT_EQ(result.error(), c.message) << c.name;
    }
  }
}

TEST(SharedSnapshotTest, LimitsAndServerStates) {
  SyncSnapshot at_limit;
  at_limit.next_id = kSyncNextIdLimit;
  EXPECT_EQ(check_sync_limits(at_limit).error(), "next_id exceeds the sync protocol limit");
  SyncSnapshot below = at_limit;
  // 2^63 - 1 is the last next_id that passes; the limit itself is refused.
  below.next_id = kSyncNextIdLimit - 1;
  EXPECT_TRUE(check_sync_limits(below).ok());
  below.schema_version = 3;
  EXPECT_EQ(check_sync_limits(below).error(), "Unsupported snapshot schema");

  EXPECT_TRUE(remote_state_is_valid(RemoteState{0, std::nullopt}));
  EXPECT_FALSE(remote_state_is_valid(RemoteState{0, SyncSnapshot{}}));
  EXPECT_FALSE(remote_state_is_valid(RemoteState{1, std::nullopt}));
  EXPECT_TRUE(remote_state_is_valid(RemoteState{1, SyncSnapshot{}}));
  // Fails on next_id alone: revision 1 with a default snapshot passed just above.
  EXPECT_FALSE(remote_state_is_valid(RemoteState{1, at_limit}));
}

TEST(SharedSnapshotTest, WritesCarryAnOperationIdFromTheRandomBytes) {
  SyncRandomSource counting = [] {
    OperationIdBytes bytes{};
    // Byte i holds i, so the text below shows both the byte order and the leading zero of small
    // values.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return Result<OperationIdBytes, Issue>(bytes);
  };
  auto write = new_snapshot_write(counting, 7, SyncSnapshot{});
  ASSERT_TRUE(write.ok());
  EXPECT_EQ(write->operation_id, "000102030405060708090a0b0c0d0e0f");
  EXPECT_EQ(write->base_revision, 7u);

  SyncRandomSource failing = [] { return Result<OperationIdBytes, Issue>(err(Issue::of(IssueKind::Random))); };
  // The snapshot is valid, so the call gets as far as the random source and passes its issue on.
  EXPECT_EQ(new_snapshot_write(failing, 0, SyncSnapshot{}).error(), Issue::of(IssueKind::Random));
  SyncSnapshot invalid;
  invalid.schema_version = 2;
  // The source would succeed here, so the issue can only come from the snapshot.
  EXPECT_EQ(new_snapshot_write(counting, 0, invalid).error(), Issue::of(IssueKind::LocalSnapshot));
  SyncSnapshot beyond;
  beyond.next_id = kSyncNextIdLimit;
  EXPECT_EQ(new_snapshot_write(counting, 0, beyond).error(), Issue::of(IssueKind::LocalSnapshot));
  EXPECT_TRUE(random_id_bytes().ok());
}

TEST(SharedSnapshotTest, SidePlansUseDefaultLocalSettings) {
  ConflictCopy pair{snapshot_of_plan(plan_with_task(1)), RemoteState{0, std::nullopt}};
  // Revision 0 without a snapshot is an empty server, shown as the default plan.
  EXPECT_EQ(side_plan(pair, Resolution::Server), Plan{});
  Plan local = side_plan(pair, Resolution::Local);
  EXPECT_EQ(snapshot_of_plan(local), pair.local);
  EXPECT_EQ(local.dark, Plan{}.dark);
  pair.remote = RemoteState{3, snapshot_of_plan(plan_with_task(2))};
  EXPECT_EQ(snapshot_of_plan(side_plan(pair, Resolution::Server)), *pair.remote.snapshot);
}

// A record with an agreed base at revision 2 holding `snapshot`.
Entry agreed_entry(const SyncSnapshot& snapshot) {
  Entry entry;
  entry.base = RemoteState{2, snapshot};
  return entry;
}

TEST(EntryValidityTest, Rules) {
  const SyncSnapshot s = snapshot_of_plan(plan_with_task(1));
  // Matches the base revision 2 of agreed_entry; the identifier shows that upper-case digits count
  // as hexadecimal.
  SnapshotWrite write{2, std::string(32, 'A'), s};
  struct Case {
    const char* name;
    Entry entry;
    bool valid;
  };
  // Builds a new agreed record per case, so changes do not add up. In the one-line cases the comma
  // operator sets pending first and then alters it.
  auto with = [&](auto change) {
    Entry entry = agreed_entry(s);
    change(entry);
    return entry;
  };
  const Case cases[] = {
      {"empty", Entry{}, true},
      {"agreed", agreed_entry(s), true},
      {"upper-case operation id", with([&](Entry& e) { e.pending = write; }), true},
      {"31 digits", with([&](Entry& e) { e.pending = write, e.pending->operation_id.pop_back(); }), false},
      {"33 digits", with([&](Entry& e) { e.pending = write, e.pending->operation_id += "a"; }), false},
      {"a g", with([&](Entry& e) { e.pending = write, e.pending->operation_id[3] = 'g'; }), false},
      {"other base revision", with([&](Entry& e) { e.pending = write, e.pending->base_revision = 1; }), false},
      {"pending without base", with([&](Entry& e) {
         e.pending = write;
         e.base.reset();
       }),
       false},
      {"pending with an active pair", with([&](Entry& e) {
         e.pending = write;
         // The pair is valid in itself, so the refusal comes from pending and an active pair
         // standing together.
         e.copies.push_back(ConflictCopy{s, RemoteState{0, std::nullopt}});
         e.active_conflict = 0;
       }),
       false},
      {"housekeeping without base", with([&](Entry& e) {
         e.base.reset();
         e.housekeeping = Housekeeping{s, s};
       }),
       false},
      {"housekeeping over an empty server", with([&](Entry& e) {
         // This base is valid, but it has no snapshot for housekeeping to build on.
         e.base = RemoteState{0, std::nullopt};
         e.housekeeping = Housekeeping{s, s};
       }),
       false},
      {"housekeeping", with([&](Entry& e) {
         e.housekeeping = Housekeeping{s, s};
       }),
       true},
      {"pending_housekeeping without pending", with([&](Entry& e) {
         e.housekeeping = Housekeeping{s, s};
         e.pending_housekeeping = true;
       }),
       false},
      {"active pair equal to the count", with([&](Entry& e) {
         e.copies.push_back(ConflictCopy{s, RemoteState{0, std::nullopt}});
         // With one pair the only valid index is 0.
         e.active_conflict = 1;
       }),
       false},
      {"invalid base", with([&](Entry& e) {
         e.base = RemoteState{0, s};
       }),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(entry_is_valid(c.entry), c.valid) << c.name;
}

TEST(SyncEngineTest, BuildFromTheJournal) {
  const SyncSetting configured = SyncSetting::configured(SyncConfig{"https://a", "/t", std::nullopt});
  const SyncSetting refused = SyncSetting::refused(Issue::of(IssueKind::Config));
  SyncJournal journal{{"https://a", agreed_entry(SyncSnapshot{})}, {"https://b", Entry{}}};

  SyncEngine engine = new_sync_engine(journal, configured, random_id_bytes);
  EXPECT_TRUE(engine.entries_usable);
  EXPECT_EQ(engine.issue, std::nullopt);
  ASSERT_NE(engine.origin_entry(), nullptr);
  EXPECT_EQ(*engine.origin_entry(), journal["https://a"]);

  EXPECT_EQ(new_sync_engine(SyncJournal{}, refused, random_id_bytes).issue, Issue::of(IssueKind::Config));
  EXPECT_EQ(new_sync_engine(SyncJournal{}, refused, random_id_bytes).origin_entry(), nullptr);

  SyncJournal one_invalid = journal;
  // operator[] adds an empty record, whose active pair 0 points into an empty list; this one
  // record makes the whole journal unusable.
  one_invalid["https://c"].active_conflict = 0;
  // The second value is a journal that could not be read. The setting is refused as well, yet
  // Storage must be reported rather than Config.
  for (auto read : {std::optional<SyncJournal>(one_invalid), std::optional<SyncJournal>()}) {
    SyncEngine unusable = new_sync_engine(read, refused, random_id_bytes);
    EXPECT_FALSE(unusable.entries_usable);
    EXPECT_TRUE(unusable.entries.empty());
    EXPECT_EQ(unusable.issue, Issue::of(IssueKind::Storage));
  }
}

}  // namespace
}  // namespace planner

// The two-file changes of the workspace journal (a pull: workspace.json with the server's
// plan and its incoming record, then sync.json, then workspace.json without the record; a
// local edit while housekeeping is outstanding: workspace.json with the edit and its
// cleanup record, then sync.json, then workspace.json without the record), stopped at
// every step that touches a file. After a restart and the recovery that every request
// runs first, the profile must be exactly as before the change or exactly as after it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "owner/state/owner_state.h"
#include "owner/state/testing/disk_owner.h"
#include "owner/state/testing/plan_fixtures.h"
#include "sync/journal_records.h"
#include "sync/shared_snapshot.h"
#include "tests/support/error_of.h"
#include "tests/support/step_calls.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using testing::agreed_at;
using testing::error_of;
using testing::plan_with_tasks;
using testing::StepCalls;
using testing::TemporaryDirectory;

constexpr const char* kOrigin = "https://sync.example.com";
constexpr const char* kOther = "https://other.example.com";
constexpr const char* kThird = "https://third.example.com";

// Exit codes of the child that runs a change.
constexpr int kCompleted = 0;
constexpr int kChangeFailed = 87;
// Far more file steps than any change here takes: a sweep that gets this far never ends.
constexpr int kMaxSteps = 200;
// A child that hangs is ended by its alarm and fails the sweep.
constexpr unsigned kChildSeconds = 30;

SyncSetting configured() { return SyncSetting::configured(SyncConfig{kOrigin, "/token", std::nullopt}); }

struct TwoFileChange {
  const char* name;
  // The profile before the change: workspace.json's plan (with or without a legacy
  // snapshot) and sync.json's journal, none when the file does not exist.
  Plan plan;
  bool legacy_before_clock;
  std::optional<SyncJournal> journal;
  // A pull of this record from the server, or a local edit to this plan.
  std::variant<Entry, Plan> change;
  // The profile after it.
  SyncSnapshot after_snapshot;
  SyncJournal after_journal;
};

std::vector<TwoFileChange> two_file_changes() {
  const Plan local = plan_with_tasks({"local"});
  const Plan server = plan_with_tasks({"from server", "and another"});
  const Entry pulled = agreed_at(2, server);
  const Entry other = agreed_at(7, plan_with_tasks({"other server"}));

  const Plan agreed = plan_with_tasks({"agreed"});
  const Plan clock_changed = plan_with_tasks({"agreed", "moved by the clock"});
  const Plan edited = plan_with_tasks({"agreed", "moved by the clock", "user edit"});
  Entry with_housekeeping = agreed_at(3, agreed);
  with_housekeeping.housekeeping = Housekeeping{snapshot_of_plan(agreed), snapshot_of_plan(clock_changed)};
  Entry other_with_housekeeping = agreed_at(5, agreed);
  other_with_housekeeping.housekeeping = with_housekeeping.housekeeping;

  return {
      {"pull over a journal", local, true, SyncJournal{{kOrigin, agreed_at(1, local)}, {kOther, other}}, pulled,
       snapshot_of_plan(server), SyncJournal{{kOrigin, pulled}, {kOther, other}}},
      {"first pull, no sync.json", local, false, std::nullopt, pulled, snapshot_of_plan(server),
       SyncJournal{{kOrigin, pulled}}},
      {"local edit while two origins have housekeeping", clock_changed, true,
       SyncJournal{{kOrigin, with_housekeeping}, {kOther, other_with_housekeeping}, {kThird, agreed_at(1, agreed)}},
       edited, snapshot_of_plan(edited),
       SyncJournal{{kOrigin, agreed_at(3, agreed)}, {kOther, agreed_at(5, agreed)}, {kThird, agreed_at(1, agreed)}}},
  };
}

// Writes the profile as it is before the change.
void prepare(const std::string& dir, const TwoFileChange& c) {
  auto state = testing::open_disk_owner(dir, configured());
  ASSERT_TRUE(state->commit_command_plan(c.plan).ok());
  if (c.legacy_before_clock) {
    state->sync_fields.legacy_before_clock = snapshot_of_plan(Plan{});
    ASSERT_EQ(error_of(state->write_workspace_metadata()), std::nullopt);
  }
  if (c.journal) {
    ASSERT_EQ(error_of(state->persist_sync_entries(*c.journal)), std::nullopt);
  }
}

// Runs the change and then the recovery the next request would run first, which
// completes it. Gives whether both succeeded.
bool run_change(OwnerState& state, const TwoFileChange& c) {
  bool changed = false;
  if (const Entry* pulled = std::get_if<Entry>(&c.change)) {
    // A failed store of the record after the plan is in place shows as the engine's issue.
    changed = !error_of(adopt_server_snapshot(state.sync_engine, state, *pulled)) && !state.sync_engine.issue;
  } else {
    changed = state.commit_command_plan(std::get<Plan>(c.change)).ok();
  }
  bool recovered = !error_of(state.recover_workspace_journal());
  return changed && recovered;
}

std::optional<std::string> file_bytes(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return testing::read_file(path);
}

// The two files as bytes and the state the owner holds for them.
struct ProfileImage {
  std::optional<std::string> workspace;
  std::optional<std::string> sync;
  Plan plan;
  SyncFields fields;
  SyncJournal entries;

  bool operator==(const ProfileImage&) const = default;
};

std::string describe(const ProfileImage& image) {
  return "workspace.json:\n" + image.workspace.value_or("(missing)") + "\nsync.json:\n" +
         image.sync.value_or("(missing)");
}

ProfileImage image_of(const std::string& dir, const OwnerState& state) {
  return ProfileImage{file_bytes(dir + "/workspace.json"), file_bytes(dir + "/sync.json"), state.plan(),
                      state.sync_fields, state.sync_engine.entries};
}

// Starts an owner on the profile as the owner process does, runs the recovery and gives
// the profile it leaves; every file must parse and no record may remain. A second start
// must find the same profile with nothing left to do.
void restart_and_recover(const std::string& dir, std::optional<ProfileImage>& out) {
  ProfileImage recovered;
  {
    auto opened = testing::try_open_disk_owner(dir, configured());
    ASSERT_TRUE(opened.ok()) << opened.error().display();
    OwnerState& state = *opened.value();
    // The start-up keeps an unreadable sync.json as an engine without usable entries.
    ASSERT_TRUE(state.sync_engine.entries_usable);
    ASSERT_EQ(state.sync_engine.issue, std::nullopt);
    ASSERT_EQ(error_of(state.recover_workspace_journal()), std::nullopt);
    EXPECT_EQ(state.sync_fields.incoming_sync, std::nullopt);
    EXPECT_EQ(state.sync_fields.manual_cleanup, std::nullopt);
    recovered = image_of(dir, state);
  }
  auto again = testing::open_disk_owner(dir, configured());
  EXPECT_EQ(error_of(again->recover_workspace_journal()), std::nullopt);
  EXPECT_EQ(image_of(dir, *again), recovered);

  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    bool known = name == "workspace.json" || name == "sync.json" || name == "workspace.lock" ||
                 name.ends_with(".tmp");  // an unfinished replacement's temporary file
    EXPECT_TRUE(known) << name;
  }
  out = std::move(recovered);
}

// Runs the change in a child process that ends itself at file step `step`. Gives whether
// the child got that far (false: the change completed before it).
void run_in_child_stopped_at(const std::string& dir, const TwoFileChange& c, int step, bool& stopped) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(kChildSeconds);
    StepCalls calls(step, StepCalls::Action::Exit);
    auto state = testing::open_disk_owner(dir, configured(), calls);
    ::_exit(run_change(*state, c) ? kCompleted : kChangeFailed);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended with signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), kChangeFailed) << "the change failed on its own";
  ASSERT_TRUE(WEXITSTATUS(status) == StepCalls::kExitCode || WEXITSTATUS(status) == kCompleted) << WEXITSTATUS(status);
  stopped = WEXITSTATUS(status) == StepCalls::kExitCode;
}

// Runs the change here with file step `step` failing, then drops the state as a crash
// would.
void run_failing_at(const std::string& dir, const TwoFileChange& c, int step, bool& stopped) {
  StepCalls calls(step, StepCalls::Action::Fail);
  {
    auto state = testing::open_disk_owner(dir, configured(), calls);
    (void)run_change(*state, c);
  }
  stopped = calls.reached_stop();
}

// Stops the change at step 1, 2, ... until it completes without reaching the step, and
// checks each time that the restarted profile is the one before or the one after.
void sweep(const TwoFileChange& c, StepCalls::Action action) {
  std::optional<ProfileImage> before;
  std::vector<ProfileImage> outcomes;
  for (int step = 1;; ++step) {
    ASSERT_LE(step, kMaxSteps);
    SCOPED_TRACE("stopped at file step " + std::to_string(step));
    TemporaryDirectory dir;
    prepare(dir.path(), c);
    if (!before) {
      restart_and_recover(dir.path(), before);
      if (::testing::Test::HasFatalFailure()) return;
    }
    bool stopped = false;
    if (action == StepCalls::Action::Exit) {
      run_in_child_stopped_at(dir.path(), c, step, stopped);
    } else {
      run_failing_at(dir.path(), c, step, stopped);
    }
    std::optional<ProfileImage> outcome;
    restart_and_recover(dir.path(), outcome);
    if (::testing::Test::HasFatalFailure()) return;
    outcomes.push_back(std::move(*outcome));
    if (!stopped) break;
  }

  // The last run completed: its profile is the one after the change.
  const ProfileImage& after = outcomes.back();
  EXPECT_EQ(snapshot_of_plan(after.plan), c.after_snapshot);
  EXPECT_EQ(after.entries, c.after_journal);
  EXPECT_EQ(after.fields.legacy_before_clock, std::nullopt);
  EXPECT_EQ(before->fields.legacy_before_clock.has_value(), c.legacy_before_clock);
  if (std::holds_alternative<Entry>(c.change)) {
    EXPECT_TRUE(after.fields.verified_sync_origins.contains(kOrigin));
  }
  ASSERT_NE(after, *before);

  // Once a run has completed forward, every later stop does too: the commit point is the
  // first replacement of workspace.json.
  EXPECT_EQ(outcomes.front(), *before) << describe(outcomes.front());
  bool forward = false;
  int before_count = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE("stopped at file step " + std::to_string(i + 1));
    const bool is_before = outcomes[i] == *before;
    EXPECT_TRUE(is_before || outcomes[i] == after) << describe(outcomes[i]);
    if (is_before) {
      EXPECT_FALSE(forward) << "a later stop went back to the profile before the change";
      ++before_count;
    } else {
      forward = true;
    }
  }
  // A replacement takes several steps before its file is in place.
  EXPECT_GE(before_count, 4);
}

TEST(JournalCrashTest, AChangeEndedAtAnyFileStepRecoversToBeforeOrAfter) {
  for (const TwoFileChange& c : two_file_changes()) {
    SCOPED_TRACE(c.name);
    sweep(c, StepCalls::Action::Exit);
    if (HasFatalFailure()) return;
  }
}

TEST(JournalCrashTest, AFileStepFailingAnywhereRecoversToBeforeOrAfter) {
  for (const TwoFileChange& c : two_file_changes()) {
    SCOPED_TRACE(c.name);
    sweep(c, StepCalls::Action::Fail);
    if (HasFatalFailure()) return;
  }
}

// Everything a failed commit must leave alone, in memory and on disk.
struct CommitView {
  Plan plan;
  Marker marker;
  SyncFields fields;
  SyncJournal entries;
  std::uint64_t generation;
  std::optional<std::string> workspace;
  std::optional<std::string> sync;
  std::set<std::string> directory;

  static CommitView of(const std::string& dir, const OwnerState& state) {
    return CommitView{state.plan(),
                      state.marker,
                      state.sync_fields,
                      state.sync_engine.entries,
                      state.sync_generation,
                      file_bytes(dir + "/workspace.json"),
                      file_bytes(dir + "/sync.json"),
                      testing::directory_entries(dir)};
  }
  bool operator==(const CommitView&) const = default;
};

TEST(JournalCrashTest, ASaveWhoseWriteFailsAtAnyStepLeavesStateAndFilesAsTheyWere) {
  // Housekeeping outstanding and a legacy snapshot: the save captures the one and drops the other.
  const TwoFileChange edit = two_file_changes().back();
  const Plan edited = std::get<Plan>(edit.change);
  int unknown_outcomes = 0;
  for (int step = 1;; ++step) {
    ASSERT_LE(step, kMaxSteps);
    SCOPED_TRACE("failed at file step " + std::to_string(step));
    TemporaryDirectory dir;
    prepare(dir.path(), edit);
    StepCalls calls(step, StepCalls::Action::Fail);
    auto state = testing::open_disk_owner(dir.path(), configured(), calls);
    const CommitView before = CommitView::of(dir.path(), *state);
    ASSERT_TRUE(before.fields.legacy_before_clock.has_value());

    auto saved = state->commit_saved_plan(state->marker, edited);
    if (!calls.reached_stop()) {
      ASSERT_TRUE(saved.ok());
      break;
    }
    ASSERT_FALSE(saved.ok());
    if (saved.error().kind() == LocalError::Kind::UnknownOutcome) {
      // Only the directory could not be flushed: the new file is in place, so the save stands.
      ++unknown_outcomes;
      EXPECT_EQ(state->marker.sequence, before.marker.sequence + 1);
      EXPECT_EQ(state->plan(), edited);
      EXPECT_TRUE(state->sync_fields.manual_cleanup.has_value());
      EXPECT_EQ(state->sync_fields.legacy_before_clock, std::nullopt);
      state.reset();
      EXPECT_EQ(testing::open_disk_owner(dir.path(), configured())->plan(), edited);
      continue;
    }
    EXPECT_EQ(saved.error().kind(), LocalError::Kind::Storage);
    EXPECT_TRUE(CommitView::of(dir.path(), *state) == before);
    // The same marker succeeds once the disk does.
    EXPECT_TRUE(state->commit_saved_plan(before.marker, edited).ok());
  }
  EXPECT_EQ(unknown_outcomes, 1);
}

}  // namespace
}  // namespace planner

/*
 * Runs the settings actions against a fake owner and a temporary directory, then checks what was
 * asked, what came back and which files exist. Most tests call execute_settings_action on the
 * test's own thread; the last one goes through the job to check the name of its thread. The
 * fixture gives the owner a small plan, builds exports with fixed pair fields and supplies a
 * target path. Tests of failing exports also look at the disk, since a refused write must leave
 * nothing behind.
 */
#include "workspace/app/settings_action.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/testing/fake_owner.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "tests/support/temporary_directory.h"
#include "workspace/testing/awaited_threads.h"

namespace planner::workspace {
namespace {

using planner::testing::FakeOwner;
using planner::testing::read_file;
using planner::testing::TemporaryDirectory;

// The plan holds a titled task so that it differs from an empty Plan; otherwise comparing it with
// an exported file would prove little.
Plan side_plan() {
  Plan plan;
  Task task;
  task.title = "Written on the server";
  (void)plan.save_task(task, Date::ymd(2026, 12, 14));
  return plan;
}

class SettingsActionTest : public ::testing::Test {
 protected:
  SettingsActionTest() { owner_.plan = side_plan(); }

  // The origin, the pair id "ab12" and the index 2 are fixed, so a test varies only the path and
  // the side. The first test compares the choices the owner recorded with these same values.
  SettingsAction export_to(std::string path, Resolution side = Resolution::Server) const {
    return SettingsAction{SettingsAction::ExportPair{"https://sync.example", "ab12", std::move(path), 2, side}};
  }
  std::string target() const { return dir_.file("copy.json"); }

  TemporaryDirectory dir_;
  FakeOwner owner_;
};

// Each action sends its one request with the action's fields and answers with its outcome.
TEST_F(SettingsActionTest, EachActionSendsItsRequestAndAnswersWithItsOutcome) {
  struct Case {
    const char* name;
    SettingsAction action;
    Request::Kind request;
    std::size_t outcome;  // SaveOutcome's alternative
  };
  // The outcomes start at 1 because alternative 0 is SaveConfirmed, which no settings action
  // answers with.
  const std::vector<Case> cases = {
      {"choose version", SettingsAction{SettingsAction::Resolve{"https://sync.example", "ab12", 2, Resolution::Server}},
       Request::Kind::Resolve, 1},
      {"sync now", SettingsAction{SettingsAction::SyncNow{}}, Request::Kind::SyncNow, 2},
      {"export", export_to(target()), Request::Kind::Copy, 3},
  };
  for (const Case& c : cases) {
    // Cleared for each row so that the list shows this action's request alone. The recorded
    // resolutions and copies are not cleared, and each must hold exactly one entry after the loop.
    owner_.requests.clear();
    auto outcome = execute_settings_action(owner_, c.action);
    ASSERT_TRUE(outcome.ok()) << c.name << ": " << outcome.error().display();
    EXPECT_EQ(outcome->index(), c.outcome) << c.name;
    EXPECT_EQ(owner_.requests, std::vector<Request::Kind>{c.request}) << c.name;
  }
  const PairChoice asked{"https://sync.example", 2, "ab12", Resolution::Server};
  EXPECT_EQ(owner_.resolutions, std::vector<PairChoice>{asked});
  EXPECT_EQ(owner_.copies, std::vector<PairChoice>{asked});
}

TEST_F(SettingsActionTest, AnExportWritesTheSidesPlanAsAPrettyPlanFile) {
  // Local is passed because export_to defaults to Server: the side asked for has to come from the
  // action.
  ASSERT_TRUE(execute_settings_action(owner_, export_to(target(), Resolution::Local)).ok());
  EXPECT_EQ(owner_.copies.at(0).resolution, Resolution::Local);
  auto read = read_plan_file(target());
  ASSERT_TRUE(read.ok()) << read.error().display();
  EXPECT_EQ(read.value(), owner_.plan);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the file opens with a brace, a line break and a two-space indent.
  EXPECT_EQ(read_file(target()).rfind("{\n  \"", 0), 0u) << "pretty-printed";
  // The copy is the only entry, so no temporary file stayed beside it.
  EXPECT_EQ(planner::testing::directory_entries(dir_.path().string()), std::set<std::string>{"copy.json"});
}

TEST_F(SettingsActionTest, AnOwnerErrorComesBackUnchangedExceptAConflictOnCopy) {
  const LocalError unavailable = LocalError::unavailable("owner gone");
  const LocalError conflict = LocalError::conflict(Marker{{7}, 9});
  owner_.error = unavailable;
  for (const SettingsAction& action :
       {SettingsAction{SettingsAction::Resolve{"https://sync.example", "ab12", 0, Resolution::Local}},
        SettingsAction{SettingsAction::SyncNow{}}, export_to(target())}) {
    auto outcome = execute_settings_action(owner_, action);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), unavailable);
  }

  owner_.error = conflict;
  // For a version choice the conflict stays an error; only an export turns it into an outcome, as
  // the next step shows with the same owner error.
  auto refused = execute_settings_action(
      owner_, SettingsAction{SettingsAction::Resolve{"https://sync.example", "ab12", 0, Resolution::Local}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), conflict);

  // The pair moved on at the owner: a success that asks for a fresh look, and no file.
  auto changed = execute_settings_action(owner_, export_to(target()));
  ASSERT_TRUE(changed.ok());
  EXPECT_TRUE(std::holds_alternative<SavedPairChanged>(*changed));
  EXPECT_FALSE(std::filesystem::exists(target()));
  EXPECT_TRUE(planner::testing::directory_entries(dir_.path().string()).empty());
}

TEST_F(SettingsActionTest, AFileThatCannotBeWrittenIsAStorageErrorWithTheWritersText) {
  const std::string existing = dir_.file("existing.json");
  planner::testing::write_file(existing, "keep me");
  struct Case {
    const char* name;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"existing file", existing},
      {"missing folder", dir_.file("missing/copy.json")},
  };
  for (const Case& c : cases) {
    // The expected text comes from the writer itself, run on the same path, so the test does not
    // spell out any system wording. This call has to fail too, or it would create the file before
    // the export is tried.
    auto expected = write_via_tempfile(c.path, owner_.plan);
    ASSERT_FALSE(expected.ok()) << c.name;
    auto outcome = execute_settings_action(owner_, export_to(c.path));
    ASSERT_FALSE(outcome.ok()) << c.name;
    EXPECT_EQ(outcome.error(), LocalError::storage(expected.error().display())) << c.name;
  }
  // The old contents survived, and neither a temporary file nor the missing folder was created.
  EXPECT_EQ(read_file(existing), "keep me");
  EXPECT_EQ(planner::testing::directory_entries(dir_.path().string()), std::set<std::string>{"existing.json"});
}

// An owner that tells which profile directory it serves.
class ServingOwner : public FakeOwner {
 public:
  std::optional<ProfileIdentity> profile_identity() const override { return serves; }
  std::optional<ProfileIdentity> serves;
};

TEST_F(SettingsActionTest, NothingIsExportedIntoTheServedProfileHoweverItsPathIsSpelled) {
  const std::filesystem::path profile = dir_.path() / "profile";
  std::filesystem::create_directory(profile);
  std::filesystem::create_directory_symlink(profile, dir_.path() / "link");
  // The owner reports the identity of the directory itself, while the exports below reach it by
  // different paths. Comparing path texts would miss the link and the relative form.
  auto identity = profile_directory_identity(profile.string());
  ASSERT_TRUE(identity.ok());
  ServingOwner owner;
  owner.plan = side_plan();
  owner.serves = identity->identity();

  // A direct path, a detour through "..", a symbolic link and a path relative to the working
  // directory.
  const std::vector<std::string> spellings = {
      (profile / "sync.json").string(),
      (profile / ".." / "profile" / "copy.json").string(),
      (dir_.path() / "link" / "copy.json").string(),
      std::filesystem::relative(profile / "copy.json").string(),
  };
  for (const std::string& path : spellings) {
    auto outcome = execute_settings_action(owner, export_to(path));
    ASSERT_FALSE(outcome.ok()) << path;
    EXPECT_EQ(outcome.error(), LocalError::storage("destination is inside the profile directory")) << path;
  }
  EXPECT_TRUE(planner::testing::directory_entries(profile.string()).empty());

  // The target lies in the profile's parent directory, so this shows that the refusal covers the
  // profile and not its surroundings.
  auto beside = execute_settings_action(owner, export_to(target()));
  ASSERT_TRUE(beside.ok()) << beside.error().display();
  EXPECT_TRUE(std::filesystem::exists(target()));
}

TEST_F(SettingsActionTest, TheJobRunsTheActionOnAWorkspaceIoThread) {
  std::vector<std::string> names;
  AwaitedThreads threads;
  // Notes the thread's name and passes the body on to the real starter, so the job still runs and
  // can answer.
  ThreadStarter recording = [&names, real = threads.starter()](std::string_view name, std::function<void()> body) {
    names.emplace_back(name);
    return real(name, std::move(body));
  };
  // The job needs shared ownership of its owner, and the fixture's is a plain member, so it gets a
  // copy.
  auto shared = std::make_shared<FakeOwner>(owner_);
  auto job = spawn_settings_action_job(RepaintHandle::detached(), recording, shared,
                                       SettingsAction{SettingsAction::SyncNow{}});
  auto reply = recv_job_reply(job, std::chrono::seconds(30));
  ASSERT_TRUE(reply.ok());
  ASSERT_TRUE(reply->has_value());
  EXPECT_TRUE(std::holds_alternative<SyncRequested>(**reply));
  // A single entry: the job started one thread, under this name.
  EXPECT_EQ(names, std::vector<std::string>{"workspace-io"});
}

}  // namespace
}  // namespace planner::workspace

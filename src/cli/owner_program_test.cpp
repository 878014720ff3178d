// quenmark as the profile's owner and as its client, end to end through real processes.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/owner_processes.h"
#include "tests/support/run_program.h"

namespace planner::cli {
namespace {

using testing::ProgramRun;
using testing::TemporaryDirectory;

class QuenmarkOwner : public ::testing::Test {
 protected:
  ProgramRun run(const std::vector<std::string>& args) {
    return testing::run_program(testing::quenmark_binary(), args, environment(), scratch_);
  }
  std::map<std::string, std::string> environment() const {
    return {{"LOCALAPPDATA", (home_.path() / "local").string()},
            {"XDG_DATA_HOME", (home_.path() / "data").string()},
            {"HOME", home_.path().string()}};
  }
  std::string profile() const { return (home_.path() / "local" / "Ferrowin").string(); }

  TemporaryDirectory home_;
  TemporaryDirectory scratch_;
  planner::testing::OwnerReaper reaper_{profile()};
};

TEST_F(QuenmarkOwner, AddedTaskIsInTheInboxThroughOneStartedOwner) {
  const ProgramRun added = run({"task", "add", "Buy milk"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "Created: #1 Buy milk\nStatus: open\n");
  const ProgramRun inbox = run({"inbox"});
  ASSERT_EQ(inbox.status, 0) << inbox.err;
  EXPECT_EQ(inbox.out, "#1 Buy milk\n");
  EXPECT_EQ(planner::testing::owners_of(profile()).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(profile() + "/workspace.json"));
}

TEST_F(QuenmarkOwner, OwnerModeWithWrongArgumentsExitsOneWithoutAFrame) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--local-owner"}, {"--local-owner", "a", "b"}}) {
    const ProgramRun result = run(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "expected owner profile directory\n");
  }
}

TEST_F(QuenmarkOwner, OwnerModeOnAServedProfileAnswersOkAndLeaves) {
  ASSERT_EQ(run({"inbox"}).status, 0);
  const ProgramRun second = run({"--local-owner", profile()});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, std::string("\x0b\0\0\0\0\0\0\0", 8) + R"({"Ok":null})");
  EXPECT_EQ(planner::testing::owners_of(profile()).size(), 1u);
}

}  // namespace
}  // namespace planner::cli

// quenmark as the profile's owner and as its client, end to end through real processes.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/owner_processes.h"
#include "tests/support/run_program.h"

namespace planner::cli {
namespace {

using testing::ProgramRun;
using testing::TemporaryDirectory;

// Each test gets its own home directory, and the runs within one test share it. A later command
// can therefore reach the owner and the data that an earlier one left.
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
  // Must match the LOCALAPPDATA value in environment(), or the checks on owners and files would
  // look at a directory that the program does not use.
  std::string profile() const { return (home_.path() / "local" / "Ferrowin").string(); }

  TemporaryDirectory home_;
  TemporaryDirectory scratch_;
  // Stands after home_ because its initialiser calls profile(), which reads home_. Members are
  // destroyed in reverse order, so the reaper also goes before the directories.
  planner::testing::OwnerReaper reaper_{profile()};
};

TEST_F(QuenmarkOwner, AddedTaskIsInTheInboxThroughOneStartedOwner) {
  const ProgramRun added = run({"task", "add", "Buy milk"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "Created: #1 Buy milk\nStatus: open\n");
  const ProgramRun inbox = run({"inbox"});
  ASSERT_EQ(inbox.status, 0) << inbox.err;
  EXPECT_EQ(inbox.out, "#1 Buy milk\n");
  // The owner outlives the command that started it. A count of one after two commands means that
  // inbox used the running owner and left no second one behind.
  EXPECT_EQ(planner::testing::owners_of(profile()).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(profile() + "/workspace.json"));
}

TEST_F(QuenmarkOwner, OwnerModeWithWrongArgumentsExitsOneWithoutAFrame) {
  // Owner mode takes exactly one directory, so the cases give it none and two.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--local-owner"}, {"--local-owner", "a", "b"}}) {
    const ProgramRun result = run(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "expected owner profile directory\n");
  }
}

TEST_F(QuenmarkOwner, OwnerModeOnAServedProfileAnswersOkAndLeaves) {
  // Any ordinary request will do here: it leaves an owner serving the profile for the second start
  // to meet.
  ASSERT_EQ(run({"inbox"}).status, 0);
  const ProgramRun second = run({"--local-owner", profile()});
  EXPECT_EQ(second.status, 0);
  // The frame is an eight-byte length, lowest byte first, and then JSON: 0x0b is 11, the size of
  // {"Ok":null}. The explicit 8 keeps the zero bytes, at which a plain C string would end.
  EXPECT_EQ(second.out, std::string("\x0b\0\0\0\0\0\0\0", 8) + R"({"Ok":null})");
  EXPECT_EQ(planner::testing::owners_of(profile()).size(), 1u);
}

// A quenmark installed without the owner program beside it: the client says why no owner
// came up, and owner mode says it on standard error and in its start-up frame.
TEST_F(QuenmarkOwner, AMissingOwnerProgramIsNamedWithItsReason) {
  const TemporaryDirectory bin;
  const std::filesystem::path lone = bin.path() / "quenmark";
  std::filesystem::copy_file(testing::quenmark_binary(), lone);
  const std::string reason = "Could not start the owner: " + (bin.path() / "quenmark-owner").string() +
                             ": No such file or directory (os error 2)";

  const ProgramRun added = testing::run_program(lone, {"--json", "task", "add", "Buy milk"}, environment(), scratch_);
  EXPECT_EQ(added.status, 1);
  EXPECT_EQ(added.out, "");
  EXPECT_EQ(added.err, R"({"code":"unavailable","message":")" + reason + "\"}\n");
  const ProgramRun text = testing::run_program(lone, {"inbox"}, environment(), scratch_);
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.err, reason + "\n");

  const ProgramRun owner = testing::run_program(lone, {"--local-owner", profile()}, environment(), scratch_);
  EXPECT_EQ(owner.status, 1);
  EXPECT_EQ(owner.err, reason + "\n");
  const std::string frame = R"({"Err":{"Unavailable":")" + reason + "\"}}";
  std::string length(8, '\0');
  // Writes the length lowest byte first: a frame of 300 bytes (0x012C) would start with 2C 01 and
  // six zero bytes.
  for (std::size_t i = 0; i < 8; ++i) length[i] = static_cast<char>((frame.size() >> (8 * i)) & 0xFF);
  EXPECT_EQ(owner.out, length + frame);
  EXPECT_TRUE(planner::testing::owners_of(profile()).empty());
}

}  // namespace
}  // namespace planner::cli
